/*
 * Collects the sheets, texts and cells of a workbook being read and stops the reading with an
 * Error once a limit on size or time is passed. A sheet is begun first, and the cells added next
 * go to it; texts are stored apart and cells refer to them by index. Running totals of cells,
 * characters and bytes cover the whole book, not one sheet. Finishing puts out-of-order cells in
 * order and hands the content over, which ends the builder's work.
 */
#include "platform/office/WorkbookBuilder.h"

#include "platform/office/OfficeError.h"

#include <QFileInfo>

#include <algorithm>

namespace office {

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Rounds up to whole megabytes of 1048576 bytes: 1 byte gives 1, and 1048577 bytes give 2.
QString megabytes(qint64 bytes) {
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

WorkbookBuilder::WorkbookBuilder(const QString& path, const WorkbookReader::Options& options, int maxRows,
                                 int maxColumns)
    : m_path(path), m_options(options), m_maxRows(maxRows), m_maxColumns(maxColumns),
      m_content(std::make_unique<WorkbookContent>()) {
    // Keeps the wanted last column between 1 and the format's own limit. The clamp needs
    // maxColumns to be at least 1.
    m_options.lastColumn = std::clamp(m_options.lastColumn, 1, maxColumns);
    // The time limit runs from construction, so work done between making the builder and the first
    // sheet counts too.
    m_clock.start();
}

QString WorkbookBuilder::notWorkbook(const QString& path) {
    return QStringLiteral("Файл «%1» не является книгой Excel (xls, xlsx, xlsm) или повреждён.")
        .arg(fileName(path));
}

QString WorkbookBuilder::damaged(const QString& path) {
    return QStringLiteral("Книга Excel «%1» повреждена и не может быть прочитана.").arg(fileName(path));
}

QString WorkbookBuilder::passwordProtected(const QString& path) {
    return QStringLiteral("Книга Excel «%1» защищена паролем. Снимите пароль в Excel, сохраните книгу и "
                          "загрузите её снова.")
        .arg(fileName(path));
}

QString WorkbookBuilder::tooBig(const QString& path, const QString& what) {
    return QStringLiteral(
               "Книга Excel «%1» слишком велика для загрузки: %2. Оставьте в ней только нужные строки "
               "и столбцы и загрузите её снова.")
        .arg(fileName(path), what);
}

QString WorkbookBuilder::tooSlow(const QString& path, int seconds) {
    return QStringLiteral("Книга Excel «%1» читается слишком долго (дольше %2 с) и не может быть загружена. "
                          "Оставьте в ней только нужные строки и столбцы и загрузите её снова.")
        .arg(fileName(path))
        .arg(seconds);
}

QString WorkbookBuilder::outOfMemory(const QString& path) {
    return QStringLiteral(
               "Не хватает памяти, чтобы прочитать книгу Excel «%1». Закройте другие программы или "
               "оставьте в книге только нужные строки и столбцы и загрузите её снова.")
        .arg(fileName(path));
}

void WorkbookBuilder::beginSheet(const QString& name) {
    m_content->sheets.push_back({});
    // Cells go to the sheet behind this pointer, which is null until the first call; beginSheet
    // must therefore come before any cell is added.
    m_sheet = &m_content->sheets.back();
    m_sheet->name = name;
}

// When raw is given, the message quotes it in place of the number, cut to 40 characters. Before
// the first sheet the sheet's name is shown as empty.
void WorkbookBuilder::checkRow(qint64 row, const char* raw) const {
    if (row < 1)
        throw Error(damaged(m_path));
    if (row > m_maxRows)
        throw Error(
            QStringLiteral("Книга Excel «%1» повреждена: на листе «%2» есть строка номер %3, а на листе "
                           "Excel их не больше %4.")
                .arg(fileName(m_path), m_sheet ? m_sheet->name : QString(),
                     raw ? QString::fromLatin1(raw).left(40) : QString::number(row))
                .arg(m_maxRows));
}

void WorkbookBuilder::checkColumn(qint64 column) const {
    if (column < 1)
        throw Error(damaged(m_path));
    if (column > m_maxColumns)
        throw Error(QStringLiteral("Книга Excel «%1» повреждена: на листе «%2» есть столбец номер %3, а на "
                                   "листе Excel их не больше %4.")
                        .arg(fileName(m_path), m_sheet ? m_sheet->name : QString(), QString::number(column))
                        .arg(m_maxColumns));
}

// Returns the text's index, which addTextCell takes to refer to it. Equal texts are not merged
// here: each call uses up one of the allowed texts and its full length.
quint32 WorkbookBuilder::addText(const QString& text) {
    const auto& limits = m_options.limits;
    if (static_cast<qint64>(m_content->texts.size()) >= limits.texts)
        throw Error(tooBig(m_path, QStringLiteral("в ней больше %1 разных текстов").arg(limits.texts)));
    m_characters += text.size();
    if (m_characters > limits.textCharacters)
        throw Error(tooBig(m_path, QStringLiteral("её тексты длиннее %1 знаков").arg(limits.textCharacters)));
    m_content->texts.push_back(text);
    return static_cast<quint32>(m_content->texts.size() - 1);
}

void WorkbookBuilder::add(WorkbookContent::Cell cell) {
    if (++m_cells > m_options.limits.cells)
        throw Error(
            tooBig(m_path, QStringLiteral("в ней больше %1 заполненных ячеек").arg(m_options.limits.cells)));
    auto& cells = m_sheet->cells;
    // An equal key clears the flag as well as a smaller one, so a cell given twice also sends the
    // sheet through the sorting in finish().
    if (!cells.empty() && cells.back().key() >= cell.key())
        m_sheet->ordered = false;
    cells.push_back(cell);
    m_sheet->lastRow = std::max<int>(m_sheet->lastRow, static_cast<int>(cell.row));
    m_sheet->lastColumn = std::max<int>(m_sheet->lastColumn, cell.column);
}

// Row and column are narrowed to 32 and 16 bits without a test, so callers need to have passed
// them through checkRow and checkColumn; otherwise column 65537 would be stored as 1.
void WorkbookBuilder::addNumber(int row, int column, double number, CellValue::Type type) {
    WorkbookContent::Cell cell;
    cell.row = static_cast<quint32>(row);
    cell.column = static_cast<quint16>(column);
    cell.type = static_cast<quint8>(type);
    cell.number = number;
    add(cell);
}

void WorkbookBuilder::addTextCell(int row, int column, quint32 text, CellValue::Type type) {
    WorkbookContent::Cell cell;
    cell.row = static_cast<quint32>(row);
    cell.column = static_cast<quint16>(column);
    cell.type = static_cast<quint8>(type);
    cell.text = text;
    add(cell);
}

// Takes the bytes read since the last call, not a running total. It also checks the clock, so a
// reader that reports its progress regularly is stopped in time.
void WorkbookBuilder::consumed(qint64 bytes) {
    m_bytes += bytes;
    if (m_bytes > m_options.limits.totalBytes)
        throw Error(tooBig(
            m_path, QStringLiteral("в ней больше %1 МБ данных").arg(megabytes(m_options.limits.totalBytes))));
    checkTime();
}

void WorkbookBuilder::checkTime() const {
    // The limit is shown in seconds rounded up: 1500 ms gives (1500 + 999) / 1000 = 2.
    if (m_clock.elapsed() >= m_options.limits.milliseconds)
        throw Error(tooSlow(m_path, (m_options.limits.milliseconds + 999) / 1000));
}

int WorkbookBuilder::millisecondsLeft() const {
    // Stops at 0 once the time has run out, so a caller can use the result as a timeout without
    // meeting a negative number.
    return static_cast<int>(std::max<qint64>(0, m_options.limits.milliseconds - m_clock.elapsed()));
}

std::unique_ptr<WorkbookContent> WorkbookBuilder::finish() {
    for (auto& sheet : m_content->sheets) {
        if (sheet.ordered)
            continue;
        // Cells out of order, or one cell given twice: the last one counts.
        auto& cells = sheet.cells;
        // The sort must be stable: equal keys stay in the order they arrived, which lets the loop
        // below keep the latest. Cells with keys 5, 3, 5 become 3, 5, 5, and the second 5 then
        // overwrites the first.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.key() < b.key(); });
        std::vector<WorkbookContent::Cell> unique;
        unique.reserve(cells.size());
        for (const auto& c : cells) {
            if (!unique.empty() && unique.back().key() == c.key())
                unique.back() = c;
            else
                unique.push_back(c);
        }
        cells = std::move(unique);
        sheet.ordered = true;
    }
    // Leaves m_content null, so this must be the last call on the builder.
    return std::move(m_content);
}

} // namespace office
