#include "platform/office/Worksheet.h"

#include "platform/office/Formula.h"
#include "platform/office/OfficeError.h"
#include "platform/office/TextWidth.h"

#include <algorithm>
#include <cmath>

namespace office {

namespace {
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr double kStandardWidth = 8.43;
constexpr double kStandardHeight = 15.0;
constexpr double kDefaultSize = 11.0;
// The tallest row Excel keeps.
constexpr double kMaxHeight = 409.0;
// What a fitted column adds to its widest text, as Excel's AutoFit does.
constexpr double kFitPadding = 0.75;
// A4 less Excel's side margins of 0.7 inch, standing and lying, in points.
constexpr double kPortraitRoom = 595.3 - 2 * 0.7 * 72;
constexpr double kLandscapeRoom = 841.9 - 2 * 0.7 * 72;
// LibreOffice draws a column 6 % wider than Excel prints it: its unit is the
// digit of Calibri's stand-in, 5.56 pt, where Excel takes a whole 7 pixels,
// 5.25 pt. It fits a sheet to its page's width by the columns so drawn, at
// the whole percent that holds them, and on a sheet of several pages tries
// 2 % less, which it keeps where that spares a page at the foot.
constexpr double kDrawnWider = 1.06;
constexpr double kFootStep = 0.98;
// A column that must fit a page at full size is counted wider still, for
// text that prints a little wider than Excel's of the same width.
constexpr double kWiderElsewhere = 1.08;

// The width of a character in Excel's column units (the width of "0" in
// Calibri 11), roughly: wide capitals, narrow punctuation.
double charWidth(QChar c) {
    if (c.isDigit())
        return 1.0;
    if (c == QLatin1Char(' '))
        return 0.45;
    if (QStringLiteral(".,:;!|'ilIjtf()[]").contains(c))
        return 0.5;
    if (c.isUpper())
        return 1.25;
    if (c.isLower())
        return QStringLiteral("шщжюмыфШЩЖЮМЫФmw").contains(c) ? 1.35 : 0.95;
    return 1.0;
}

double textWidth(QStringView text) {
    double w = 0;
    for (QChar c : text)
        w += charWidth(c);
    return w;
}

// The lines a text takes in a column `room` characters wide, as the office
// program wraps it: word after word while they fit, a line also ending after
// a hyphen within a word, a piece wider than the line broken where the line
// ends. `width` gives a piece's width in characters.
int wrappedLines(QStringView text, double fullRoom, const std::function<double(QStringView)>& width) {
    // A line as wide as the room fits, whatever the rounding of its sum.
    const double room = fullRoom + 0.01;
    const double blank = width(u" ");
    int lines = 0;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        int n = 1;
        double used = -1; // nothing on the line yet
        for (QStringView word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            for (qsizetype start = 0; start < word.size();) {
                const qsizetype hyphen = word.indexOf(QLatin1Char('-'), start + 1);
                const qsizetype end = hyphen < 0 ? word.size() : hyphen + 1;
                const double gap = start == 0 ? blank : 0;
                double w = width(word.mid(start, end - start));
                start = end;
                if (used >= 0 && used + gap + w <= room) {
                    used += gap + w;
                    continue;
                }
                if (used >= 0)
                    ++n;
                for (; w > room; w -= room)
                    ++n;
                used = w;
            }
        }
        lines += n;
    }
    return lines;
}

// The font a cell's text is drawn in.
CharFormat fontOf(const CellStyle& style) {
    CharFormat font;
    if (!style.fontName.isEmpty())
        font.name = style.fontName;
    font.setSize(style.fontSize > 0 ? style.fontSize : kDefaultSize);
    font.bold = style.bold;
    font.italic = style.italic;
    return font;
}

// Texts measured in Excel's column unit, the width of a digit of the
// workbook's font (Calibri 11), as the office program draws them.
class ColumnUnits {
public:
    double of(const CellStyle& style, QStringView text) {
        return m_measure.of(fontOf(style), text.toString()) / digit();
    }
    // The widest word of `text` no wider than `within` characters.
    double widestWord(const CellStyle& style, const QString& text, double within) {
        return m_measure.widestWord(fontOf(style), text, within * digit()) / digit();
    }

private:
    double digit() {
        if (m_digit <= 0)
            m_digit = m_measure.of(CharFormat{}, QStringLiteral("0"));
        return m_digit;
    }
    TextWidth m_measure;
    double m_digit = 0;
};

bool isDateFormat(const QString& format) {
    bool quoted = false;
    bool bracket = false;
    for (QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        else if (!quoted && !bracket && QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- CellRange

CellRange::CellRange(Worksheet& sheet, int row1, int column1, int row2, int column2)
    : m_sheet(sheet), m_row1(std::min(row1, row2)), m_col1(std::min(column1, column2)),
      m_row2(std::max(row1, row2)), m_col2(std::max(column1, column2)) {
    sheet.check(m_row1, m_col1);
    sheet.check(m_row2, m_col2);
}

CellRange& CellRange::setBold(bool bold) {
    m_sheet.restyle(*this, [bold](CellStyle& s) { s.bold = bold; });
    return *this;
}

CellRange& CellRange::setItalic(bool italic) {
    m_sheet.restyle(*this, [italic](CellStyle& s) { s.italic = italic; });
    return *this;
}

CellRange& CellRange::setFontSize(double points) {
    m_sheet.restyle(*this, [points](CellStyle& s) { s.fontSize = points; });
    return *this;
}

CellRange& CellRange::setFontName(const QString& name) {
    m_sheet.restyle(*this, [&name](CellStyle& s) { s.fontName = name; });
    return *this;
}

CellRange& CellRange::setFontColor(const QColor& color) {
    m_sheet.restyle(*this, [&color](CellStyle& s) { s.fontColor = color; });
    return *this;
}

CellRange& CellRange::setHorizontalAlignment(HorizontalAlign alignment) {
    m_sheet.restyle(*this, [alignment](CellStyle& s) { s.horizontal = alignment; });
    return *this;
}

CellRange& CellRange::setVerticalAlignment(CellVerticalAlign alignment) {
    m_sheet.restyle(*this, [alignment](CellStyle& s) { s.vertical = alignment; });
    return *this;
}

CellRange& CellRange::setWrapText(bool wrap) {
    m_sheet.restyle(*this, [wrap](CellStyle& s) { s.wrap = wrap; });
    return *this;
}

CellRange& CellRange::setBorders(std::uint8_t edges) {
    m_sheet.restyle(*this, [edges](CellStyle& s) { s.edges |= edges; });
    return *this;
}

CellRange& CellRange::setFill(const QColor& color) {
    m_sheet.restyle(*this, [&color](CellStyle& s) { s.fill = color; });
    return *this;
}

CellRange& CellRange::setNumberFormat(const QString& format) {
    m_sheet.restyle(*this, [&format](CellStyle& s) { s.numberFormat = format; });
    return *this;
}

CellRange& CellRange::merge() {
    if (m_row1 == m_row2 && m_col1 == m_col2)
        return *this;
    auto& merges = m_sheet.m_merges;
    // A merge over cells already merged replaces those merges, as in Excel.
    merges.erase(std::remove_if(merges.begin(), merges.end(),
                                [&](const Worksheet::Merge& m) {
                                    return !(m.row2 < m_row1 || m.row1 > m_row2 || m.column2 < m_col1 ||
                                             m.column1 > m_col2);
                                }),
                 merges.end());
    merges.push_back({m_row1, m_col1, m_row2, m_col2});
    for (int r = m_row1; r <= m_row2; ++r)
        for (int c = m_col1; c <= m_col2; ++c)
            if (r != m_row1 || c != m_col1)
                m_sheet.clear(r, c);
    return *this;
}

// ---------------------------------------------------------------- Worksheet

Worksheet::Worksheet(const QString& name) : m_name(name) {
    m_styles.emplace_back();
    m_styleIndex.emplace(CellStyle{}, 0);
}

void Worksheet::check(int row, int column) const {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw Error(QStringLiteral("На листе Excel нет ячейки (%1, %2).").arg(row).arg(column));
}

Worksheet::Row& Worksheet::rowAt(int row) {
    check(row, 1);
    if (static_cast<int>(m_rows.size()) < row)
        m_rows.resize(static_cast<size_t>(row));
    return m_rows[static_cast<size_t>(row - 1)];
}

Worksheet::Cell& Worksheet::at(int row, int column) {
    check(row, column);
    Row& r = rowAt(row);
    if (static_cast<int>(r.cells.size()) < column)
        r.cells.resize(static_cast<size_t>(column));
    return r.cells[static_cast<size_t>(column - 1)];
}

const Worksheet::Cell* Worksheet::find(int row, int column) const {
    if (row < 1 || row > static_cast<int>(m_rows.size()) || column < 1)
        return nullptr;
    const Row& r = m_rows[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(r.cells.size()))
        return nullptr;
    return &r.cells[static_cast<size_t>(column - 1)];
}

std::uint32_t Worksheet::intern(const CellStyle& style) {
    const auto found = m_styleIndex.find(style);
    if (found != m_styleIndex.end())
        return found->second;
    const auto index = static_cast<std::uint32_t>(m_styles.size());
    m_styles.push_back(style);
    m_styleIndex.emplace(style, index);
    return index;
}

void Worksheet::restyle(const CellRange& range, const std::function<void(CellStyle&)>& change) {
    // Most ranges hold few distinct styles: each is changed once.
    std::unordered_map<std::uint32_t, std::uint32_t> changed;
    for (int r = range.firstRow(); r <= range.lastRow(); ++r) {
        for (int c = range.firstColumn(); c <= range.lastColumn(); ++c) {
            Cell& cell = at(r, c);
            const auto found = changed.find(cell.style);
            if (found != changed.end()) {
                cell.style = found->second;
                continue;
            }
            CellStyle style = m_styles[cell.style];
            change(style);
            const std::uint32_t index = intern(style);
            changed.emplace(cell.style, index);
            cell.style = index;
        }
    }
}

void Worksheet::setNumber(int row, int column, double value) {
    Cell& cell = at(row, column);
    m_valuesChanged = true;
    cell.type = std::isfinite(value) ? Type::Number : Type::Empty;
    cell.number = std::isfinite(value) ? value : 0;
}

void Worksheet::setText(int row, int column, const QString& text) {
    Cell& cell = at(row, column);
    m_valuesChanged = true;
    if (text.isEmpty()) {
        cell.type = Type::Empty;
        return;
    }
    cell.type = Type::Text;
    cell.index = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(text);
    // As Excel does for a value holding a line break: the cell wraps, so
    // that its lines show one under another and its row can be fitted to them.
    if (text.contains(QLatin1Char('\n')) && !m_styles[cell.style].wrap) {
        CellStyle style = m_styles[cell.style];
        style.wrap = true;
        cell.style = intern(style);
    }
}

void Worksheet::setBoolean(int row, int column, bool value) {
    Cell& cell = at(row, column);
    m_valuesChanged = true;
    cell.type = Type::Boolean;
    cell.number = value ? 1 : 0;
}

void Worksheet::setDate(int row, int column, const QDate& date) {
    if (!date.isValid()) {
        clear(row, column);
        return;
    }
    // Day 1 is 1 January 1900; Excel counts a 29 February 1900 that never was.
    const qint64 serial =
        date < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(date) : QDate(1899, 12, 30).daysTo(date);
    setNumber(row, column, static_cast<double>(serial));
    if (style(row, column).numberFormat.isEmpty())
        cell(row, column).setNumberFormat(QStringLiteral("dd.mm.yyyy"));
}

void Worksheet::setDateTime(int row, int column, const QDateTime& moment) {
    if (!moment.isValid()) {
        clear(row, column);
        return;
    }
    const QDate day = moment.date();
    const qint64 serial =
        day < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(day) : QDate(1899, 12, 30).daysTo(day);
    setNumber(row, column, static_cast<double>(serial) + moment.time().msecsSinceStartOfDay() / 86400000.0);
    if (style(row, column).numberFormat.isEmpty())
        cell(row, column).setNumberFormat(QStringLiteral("dd.mm.yyyy hh:mm:ss"));
}

void Worksheet::setFormulaR1C1(int row, int column, const QString& formula) {
    check(row, column);
    setFormula(row, column, r1c1ToA1(formula, row, column));
}

void Worksheet::setFormula(int row, int column, const QString& a1Formula) {
    Cell& cell = at(row, column);
    cell.type = Type::Formula;
    cell.index = static_cast<std::uint32_t>(m_formulas.size());
    FormulaText formula;
    formula.a1 = a1Formula.startsWith(QLatin1Char('=')) ? a1Formula : QLatin1Char('=') + a1Formula;
    m_formulas.push_back(std::move(formula));
    m_valuesChanged = true;
}

void Worksheet::clear(int row, int column) {
    check(row, column);
    if (Cell* cell = const_cast<Cell*>(find(row, column)))
        cell->type = Type::Empty;
    m_valuesChanged = true;
}

Worksheet::Type Worksheet::type(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell ? cell->type : Type::Empty;
}

double Worksheet::number(int row, int column) const {
    const Cell* cell = find(row, column);
    if (!cell)
        return 0;
    if (cell->type == Type::Formula)
        return const_cast<Worksheet*>(this)->formulaValue(cell->index).value_or(0);
    return cell->type == Type::Number || cell->type == Type::Boolean ? cell->number : 0;
}

QString Worksheet::text(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell && cell->type == Type::Text ? m_texts[cell->index] : QString();
}

QString Worksheet::formula(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell && cell->type == Type::Formula ? m_formulas[cell->index].a1 : QString();
}

const CellStyle& Worksheet::style(int row, int column) const {
    const Cell* cell = find(row, column);
    return m_styles[cell ? cell->style : 0];
}

CellRange Worksheet::range(int row1, int column1, int row2, int column2) {
    return CellRange(*this, row1, column1, row2, column2);
}

CellRange Worksheet::range(const QString& address) {
    const QStringList parts = address.split(QLatin1Char(':'));
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (parts.size() > 2 || !parseCellAddress(parts.first(), r1, c1) ||
        (parts.size() == 2 && !parseCellAddress(parts.last(), r2, c2)))
        throw Error(QStringLiteral("Неверный адрес диапазона ячеек: «%1».").arg(address));
    if (parts.size() == 1) {
        r2 = r1;
        c2 = c1;
    }
    return CellRange(*this, r1, c1, r2, c2);
}

void Worksheet::setColumnWidth(int column, double width) {
    setWidth(column, width);
    // A width set on purpose is not undone by a print layout declared
    // later, nor given to another column.
    std::erase_if(m_widened, [column](const Widened& w) { return w.column == column; });
    std::erase_if(m_gave, [column](const Gave& g) { return g.column == column; });
    std::erase(m_readable, column);
}

void Worksheet::setWidth(int column, double width) {
    check(1, column);
    if (static_cast<int>(m_widths.size()) < column)
        m_widths.resize(static_cast<size_t>(column), -1);
    m_widths[static_cast<size_t>(column - 1)] = std::clamp(width, 0.0, 255.0);
}

double Worksheet::columnWidth(int column) const {
    if (column >= 1 && column <= static_cast<int>(m_widths.size()) &&
        m_widths[static_cast<size_t>(column - 1)] >= 0)
        return m_widths[static_cast<size_t>(column - 1)];
    return kStandardWidth;
}

double Worksheet::printedWidth(int firstColumn, int lastColumn) const {
    // Excel's column unit is the width of "0" in Calibri 11, 7 pixels, with 5
    // pixels of padding; a pixel prints as 0.75 pt. The workbook keeps a
    // width in whole pixels, rounded (a narrower column than one character
    // in twelfths, padding included).
    double points = 0;
    for (int c = firstColumn; c <= lastColumn; ++c)
        points += printedWidthOf(columnWidth(c));
    return points;
}

double Worksheet::printedWidthOf(double width) {
    if (width >= 1)
        return (std::floor(width * 7 + 0.5) + 5) * 0.75;
    return width > 0 ? std::floor(width * 12 + 0.5) * 0.75 : 0;
}

double Worksheet::widestOnOnePage() {
    // The least whole percent that, 2 % less, still prints at kLeastZoom.
    const double percent = std::ceil(kLeastZoom * 100 / kFootStep - 1e-9);
    return kLandscapeRoom / kDrawnWider / (percent / 100);
}

bool Worksheet::fitsOnePageWide(double printed) {
    return printed <= widestOnOnePage();
}

void Worksheet::printOnA4(const PrintTitles& titles) {
    m_printed = true;
    m_titles = titles;
    refitWidenedColumns();
}

void Worksheet::refitWidenedColumns() {
    // Widened before the layout was known, a column took a whole page as its
    // limit: beside name columns repeated on every page it would run past
    // the page's edge, where its lines are cut. Each goes back to its width
    // before, all at once as the fits left them (the columns that gave it
    // room too), and widens again.
    std::vector<Widened> widened;
    widened.swap(m_widened);
    std::vector<Gave> gave;
    gave.swap(m_gave);
    for (const Gave& g : gave)
        setWidth(g.column, g.before);
    for (const Widened& w : widened)
        setWidth(w.column, w.before);
    narrowToOnePage();
    std::vector<Span> words, rows;
    for (const Widened& w : widened)
        (w.wholeWords ? words : rows).push_back({w.column, w.firstRow, w.lastRow});
    widenToHold(words, true);
    widenToHold(rows, false);
    for (const Widened& w : widened)
        for (Widened& again : m_widened)
            if (again.column == w.column)
                again = w;
    // A narrower column wraps its texts over more lines: the rows the fits
    // gave heights grow to them, as they would have grown at once.
    const auto grow = [this](int column, int first, int last, int fittedFirst, int fittedLast) {
        for (int r = std::max(first, 1); r <= std::min(last, static_cast<int>(m_rows.size())); ++r) {
            const Cell* cell = find(r, column);
            if (!cell || cell->type != Type::Text || !m_styles[cell->style].wrap)
                continue;
            Row& row = m_rows[static_cast<size_t>(r - 1)];
            const double needed = std::min(neededHeight(r), kMaxHeight);
            if (row.height ? needed > *row.height
                           : r >= fittedFirst && r <= fittedLast && needed > kStandardHeight + 0.01)
                row.height = needed;
            if (row.height && wrapsOverLines(r))
                alignToTop(r);
        }
    };
    for (const Widened& w : widened)
        grow(w.column, w.firstRow, w.lastRow, w.fittedFirst, w.fittedLast);
    for (const Gave& g : m_gave)
        grow(g.column, 1, static_cast<int>(m_rows.size()), 1, 0);
}

Worksheet::PrintSetup Worksheet::printSetup() const {
    PrintSetup setup;
    if (!m_printed)
        return setup;
    setup.a4 = true;
    setup.titles = {m_titles.firstRow, m_titles.lastRow, 0, 0};
    const double width = printedWidth(1, std::max(columnCount(), 1));
    setup.pagesWide = 1;
    setup.landscape = width > kPortraitRoom;
    if (fitsOnePageWide(width))
        return setup;
    // Fitted on one page the words would be too small to read: the sheet
    // prints at its own size, page after page across, each naming its rows.
    // The pages across come first, so that a row goes on on the next page.
    setup.pagesWide = 0;
    setup.overThenDown = true;
    if (repeatsNameColumns()) {
        setup.titles.firstColumn = m_titles.firstColumn;
        setup.titles.lastColumn = m_titles.lastColumn;
    }
    return setup;
}

void Worksheet::keepLinesOnPage(int firstRow, int lastRow) {
    check(firstRow, 1);
    check(lastRow, 1);
    m_lines.emplace_back(std::min(firstRow, lastRow), std::max(firstRow, lastRow));
}

int Worksheet::lastColumnOnEveryPage() const {
    const int last = std::max(columnCount(), 1);
    // One page wide, the page holds the table whatever its width. Over
    // pages across at full size, each page after the first prints the name
    // columns again beside the rows, the lines above the table with them:
    // a line is whole on every page within those; where they are not
    // repeated, the first page holds what its width does.
    const PrintSetup setup = printSetup();
    if (!m_printed || setup.pagesWide > 0)
        return last;
    if (setup.titles.firstColumn == 1)
        return std::max(setup.titles.lastColumn, 1);
    int onPage = 1;
    while (onPage < last && printedWidth(1, onPage + 1) * kWiderElsewhere <= kLandscapeRoom)
        ++onPage;
    return onPage;
}

void Worksheet::fitLinesToPage() {
    if (m_lines.empty())
        return;
    const int last = lastColumnOnEveryPage();
    ColumnUnits units;
    for (const auto& [firstLine, lastLine] : m_lines) {
        for (int r = firstLine; r <= std::min(lastLine, static_cast<int>(m_rows.size())); ++r) {
            const Cell* line = find(r, 1);
            if (!line || line->type != Type::Text)
                continue;
            const QString text = m_texts[line->index];
            const CellStyle font = m_styles[line->style];
            double widest = 0;
            for (QStringView part : QStringView(text).split(QLatin1Char('\n')))
                widest = std::max(widest, units.of(font, part));
            // The columns the line may take: those up to the page's edge
            // that hold nothing of their own.
            const auto merge = std::find_if(m_merges.begin(), m_merges.end(), [r](const Merge& m) {
                return m.row1 <= r && m.row2 >= r && m.column1 == 1;
            });
            const int merged = merge == m_merges.end() ? 1 : merge->column2;
            int free = merged;
            while (free < last && type(r, free + 1) == Type::Empty && !inMultiColumnMerge(r, free + 1))
                ++free;
            free = std::min(free, last);
            // The width it has: its merge's within the page, or that of the
            // empty cells it runs over (a wrapped cell runs over none).
            const int has = merge != m_merges.end() ? std::min(merged, last) : font.wrap ? 1 : free;
            const auto across = [this](int to) { return printedWidth(1, to) / 0.75 / 7 - 5.0 / 7; };
            if (widest + kFitPadding <= across(has) && (merge == m_merges.end() || merged <= last))
                continue;
            if (free > 1)
                range(r, 1, r, free).merge();
            cell(r, 1).setWrapText();
            const double size = font.fontSize > 0 ? font.fontSize : kDefaultSize;
            const CellStyle& wrapped = m_styles[find(r, 1)->style];
            const int lines = wrappedLines(text, std::max(across(free) - kFitPadding, 1.0),
                                           [&](QStringView piece) { return units.of(wrapped, piece); });
            Row& row = rowAt(r);
            row.height = std::min(
                std::max(row.height.value_or(kStandardHeight), lines * kStandardHeight * size / kDefaultSize),
                kMaxHeight);
        }
    }
}

bool Worksheet::repeatsNameColumns() const {
    return m_titles.firstColumn > 0 &&
           printedWidth(m_titles.firstColumn, m_titles.lastColumn) <= kLandscapeRoom / 2;
}

double Worksheet::widestPrintedColumn(int column, bool keepOnePageWide) const {
    double room = kLandscapeRoom;
    if (m_printed && repeatsNameColumns())
        room -= printedWidth(m_titles.firstColumn, m_titles.lastColumn);
    // The column width whose printed width (see printedWidth) is `room` as
    // LibreOffice draws it.
    double widest = std::floor((room / kWiderElsewhere / 0.75 - 5) / 7);
    // A sheet that prints one page wide stays so: its column takes no more
    // than the other columns leave of the page at the least zoom, or the
    // sheet would fall apart over pages across, a row's cells on several.
    const int last = std::max(columnCount(), column);
    const double sheet = printedWidth(1, last);
    if (keepOnePageWide && m_printed && fitsOnePageWide(sheet)) {
        const double left = widestOnOnePage() - (sheet - printedWidth(column, column));
        widest = std::min(widest, std::floor((left / 0.75 - 5.5) / 7 * 10) / 10);
    }
    return widest;
}

bool Worksheet::inMultiColumnMerge(int row, int column) const {
    for (const Merge& m : m_merges)
        if (m.column1 != m.column2 && row >= m.row1 && row <= m.row2 && column >= m.column1 &&
            column <= m.column2)
            return true;
    return false;
}

double Worksheet::estimatedWidth(const Cell& cell) const {
    const CellStyle& style = m_styles[cell.style];
    QString shown;
    switch (cell.type) {
    case Type::Empty:
        return 0;
    case Type::Text:
        shown = m_texts[cell.index];
        break;
    case Type::Boolean:
        shown = QStringLiteral("ИСТИНА");
        break;
    case Type::Number:
    case Type::Formula: {
        const double value = cell.type == Type::Number
                                 ? cell.number
                                 : const_cast<Worksheet*>(this)->formulaValue(cell.index).value_or(0);
        if (isDateFormat(style.numberFormat))
            shown = style.numberFormat.contains(QLatin1Char('h')) ? QStringLiteral("00.00.0000 00:00:00")
                                                                  : QStringLiteral("00.00.0000");
        else if (style.numberFormat.contains(QLatin1String("0.00")))
            shown = QString::number(value, 'f', 2);
        else
            shown = QString::number(value, 'g', 11);
        break;
    }
    }
    double widest = 0;
    for (QStringView line : QStringView(shown).split(QLatin1Char('\n')))
        widest = std::max(widest, textWidth(line));
    const double size = style.fontSize > 0 ? style.fontSize : kDefaultSize;
    return widest * size / kDefaultSize * (style.bold ? 1.08 : 1.0);
}

double Worksheet::widestIn(int column, bool numbersOnly) const {
    double widest = 0;
    for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
        const Cell* cell = find(r, column);
        if (!cell || cell->type == Type::Empty ||
            (numbersOnly && cell->type != Type::Number && cell->type != Type::Formula))
            continue;
        if (!m_merges.empty() && inMultiColumnMerge(r, column))
            continue;
        widest = std::max(widest, estimatedWidth(*cell));
    }
    return widest;
}

void Worksheet::autoFitColumns(int firstColumn, int lastColumn) {
    check(1, firstColumn);
    check(1, lastColumn);
    std::vector<int> readable; // the columns stopped at the readable width
    std::vector<int> wrapped;  // the rows of their wrapped texts
    for (int c = std::min(firstColumn, lastColumn); c <= std::max(firstColumn, lastColumn); ++c) {
        const double widest = widestIn(c, false);
        if (widest <= 0) {
            setColumnWidth(c, kStandardWidth);
            continue;
        }
        setColumnWidth(c, std::min(widest + kFitPadding, kReadableWidth));
        if (widest + kFitPadding <= kReadableWidth)
            continue;
        readable.push_back(c);
        m_readable.push_back(c);
        // A paragraph of text would make the column as wide as the page or
        // wider: it wraps at a readable width instead, and its row grows.
        for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
            Cell* cell = const_cast<Cell*>(find(r, c));
            if (!cell || cell->type != Type::Text || m_styles[cell->style].wrap ||
                estimatedWidth(*cell) + kFitPadding <= kReadableWidth)
                continue;
            if (!m_merges.empty() && inMultiColumnMerge(r, c))
                continue;
            CellStyle style = m_styles[cell->style];
            style.wrap = true;
            cell->style = intern(style);
            wrapped.push_back(r);
        }
    }
    // Only with every column at its width is it known how much of the page
    // a text too long for its row, or a word too long for the readable
    // width, may take.
    narrowToOnePage();
    std::vector<Span> spans;
    for (const int c : readable)
        spans.push_back({c, 1, static_cast<int>(m_rows.size())});
    widenToHold(spans, true);
    std::sort(wrapped.begin(), wrapped.end());
    wrapped.erase(std::unique(wrapped.begin(), wrapped.end()), wrapped.end());
    for (const int r : wrapped) {
        Row& row = m_rows[static_cast<size_t>(r - 1)];
        row.height = std::min(std::max(row.height.value_or(kStandardHeight), neededHeight(r)), kMaxHeight);
        alignToTop(r);
    }
}

bool Worksheet::wrapsOverLines(int row) const {
    const Row& r = m_rows[static_cast<size_t>(row - 1)];
    for (int c = 1; c <= static_cast<int>(r.cells.size()); ++c) {
        const Cell& cell = r.cells[static_cast<size_t>(c - 1)];
        const CellStyle& style = m_styles[cell.style];
        if (cell.type == Type::Text && style.wrap &&
            wrappedHeight(cell, shownWidth(row, c)) >
                kStandardHeight * (style.fontSize > 0 ? style.fontSize : kDefaultSize) / kDefaultSize + 0.01)
            return true;
    }
    return false;
}

void Worksheet::alignToTop(int row) {
    const int last = static_cast<int>(m_rows[static_cast<size_t>(row - 1)].cells.size());
    if (last > 0)
        restyle(range(row, 1, row, last), [](CellStyle& s) { s.vertical = CellVerticalAlign::Top; });
}

double Worksheet::wrappedHeight(const Cell& cell, double width) const {
    const CellStyle& style = m_styles[cell.style];
    const double size = style.fontSize > 0 ? style.fontSize : kDefaultSize;
    const double factor = size / kDefaultSize * (style.bold ? 1.08 : 1.0);
    const int lines = wrappedLines(m_texts[cell.index], std::max(width - kFitPadding, 1.0),
                                   [factor](QStringView piece) { return textWidth(piece) * factor; });
    return lines * kStandardHeight * size / kDefaultSize;
}

std::vector<const Worksheet::Cell*> Worksheet::wrappedTexts(int column, int firstRow, int lastRow) const {
    std::vector<const Cell*> cells;
    for (int r = std::max(firstRow, 1); r <= std::min(lastRow, static_cast<int>(m_rows.size())); ++r) {
        const Cell* cell = find(r, column);
        if (cell && cell->type == Type::Text && m_styles[cell->style].wrap &&
            (m_merges.empty() || !inMultiColumnMerge(r, column)))
            cells.push_back(cell);
    }
    return cells;
}

double Worksheet::longestWord(const std::vector<const Cell*>& cells, double widest) const {
    ColumnUnits units;
    double longest = 0;
    for (const Cell* cell : cells) {
        const double word =
            units.widestWord(m_styles[cell->style], m_texts[cell->index], widest - kFitPadding);
        if (word > 0)
            longest = std::max(longest, word + kFitPadding);
    }
    return longest;
}

void Worksheet::narrowToOnePage() {
    if (!m_printed)
        return;
    const double sheet = printedWidth(1, std::max(columnCount(), 1));
    if (fitsOnePageWide(sheet))
        return;
    std::vector<std::pair<int, double>> narrowing; // column, narrowest
    for (const int c : m_readable)
        if (std::none_of(m_widened.begin(), m_widened.end(), [c](const Widened& w) { return w.column == c; }))
            narrowing.emplace_back(c, narrowestGiving(c, 0, false));
    // The columns no wider than `cap` (nor narrower than they may be).
    const auto narrowed = [&](double cap) {
        double width = sheet;
        for (const auto& [c, narrowest] : narrowing)
            width += printedWidthOf(std::max(narrowest, std::min(columnWidth(c), cap))) -
                     printedWidthOf(columnWidth(c));
        return width;
    };
    // Not even so: it prints over pages across at full size instead.
    if (narrowing.empty() || !fitsOnePageWide(narrowed(0)))
        return;
    double fits = 0, wide = kReadableWidth;
    while (wide - fits > 0.1) {
        const double middle = (fits + wide) / 2;
        (fitsOnePageWide(narrowed(middle)) ? fits : wide) = middle;
    }
    const double cap = std::floor(fits * 10) / 10;
    for (const auto& [column, narrowest] : narrowing) {
        // Debian 12's clang cannot capture a structured binding in a lambda.
        const int c = column;
        const double width = std::max(narrowest, std::min(columnWidth(c), cap));
        if (width >= columnWidth(c))
            continue;
        if (std::none_of(m_gave.begin(), m_gave.end(), [c](const Gave& g) { return g.column == c; }))
            m_gave.push_back({c, columnWidth(c)});
        setWidth(c, width);
    }
}

double Worksheet::narrowestGiving(int column, int taker, bool rowsAsTheyAre) const {
    const double width = columnWidth(column);
    // What it holds on one line stays so, and its own words whole.
    double narrow = 1;
    std::vector<std::pair<int, const Cell*>> wrapped;
    for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
        const Cell* cell = find(r, column);
        if (!cell || cell->type == Type::Empty || (!m_merges.empty() && inMultiColumnMerge(r, column)))
            continue;
        if (cell->type == Type::Text && m_styles[cell->style].wrap)
            wrapped.emplace_back(r, cell);
        else
            narrow = std::max(narrow, estimatedWidth(*cell) + kFitPadding);
    }
    std::vector<const Cell*> texts;
    for (const auto& [r, cell] : wrapped)
        texts.push_back(cell);
    narrow = std::max(narrow, longestWord(texts, width));
    if (!rowsAsTheyAre)
        return std::min(width, std::ceil(narrow * 10 - 1e-6) / 10);
    // No row grows: each of its lines stays within the height the row's
    // other cells need (the taker's left out, as it is to widen) or its own.
    std::vector<double> limits;
    for (const auto& [r, cell] : wrapped)
        limits.push_back(std::max(neededHeight(r, column, taker), wrappedHeight(*cell, width)) + 0.01);
    const auto fits = [&](double w) {
        for (size_t i = 0; i < wrapped.size(); ++i)
            if (wrappedHeight(*wrapped[i].second, w) > limits[i])
                return false;
        return true;
    };
    if (narrow >= width)
        return width;
    if (!fits(narrow)) {
        double wide = width;
        while (wide - narrow > 0.1) {
            const double middle = (narrow + wide) / 2;
            (fits(middle) ? wide : narrow) = middle;
        }
        narrow = wide;
    }
    return std::min(width, std::ceil(narrow * 10 - 1e-6) / 10);
}

std::vector<std::pair<int, double>> Worksheet::giversBeside(int column) const {
    std::vector<std::pair<int, double>> givers;
    for (const int g : m_readable)
        if (g != column &&
            std::none_of(m_widened.begin(), m_widened.end(), [g](const Widened& w) { return w.column == g; }))
            givers.emplace_back(g, narrowestGiving(g, column));
    return givers;
}

void Worksheet::takeFromReadable(int column, double width, std::vector<std::pair<int, double>> givers) {
    // The others give a tenth of a character at a time, the roomiest first.
    while (widestPrintedColumn(column) < width) {
        const auto roomiest =
            std::max_element(givers.begin(), givers.end(), [this](const auto& a, const auto& b) {
                return columnWidth(a.first) - a.second < columnWidth(b.first) - b.second;
            });
        if (roomiest == givers.end() || columnWidth(roomiest->first) - roomiest->second < 0.1 - 1e-9)
            return;
        const int g = roomiest->first;
        if (std::none_of(m_gave.begin(), m_gave.end(), [g](const Gave& k) { return k.column == g; }))
            m_gave.push_back({g, columnWidth(g)});
        setWidth(g, std::round((columnWidth(g) - 0.1) * 10) / 10);
    }
}

void Worksheet::holdWord(int column, double word) {
    const double wide = widestPrintedColumn(column);
    if (word > wide) {
        // The others that wrap anyway give what they spare above their own
        // words and rows; a word longer than that breaks whatever the
        // width, and asks for none.
        auto givers = giversBeside(column);
        double spare = 0;
        for (const auto& [g, narrowest] : givers)
            spare += std::max(columnWidth(g) - narrowest, 0.0);
        if (word > wide + spare)
            return;
        takeFromReadable(column, word, std::move(givers));
    }
    setWidth(column, std::max(columnWidth(column),
                              std::min(std::ceil(word * 10 - 1e-6) / 10, widestPrintedColumn(column))));
}

void Worksheet::fitRowsWithin(int column, int firstRow, int lastRow) {
    const std::vector<const Cell*> cells = wrappedTexts(column, firstRow, lastRow);
    const auto fits = [&](double width) {
        for (const Cell* cell : cells)
            if (wrappedHeight(*cell, width) > kMaxHeight)
                return false;
        return true;
    };
    double narrow = columnWidth(column);
    double wide = widestPrintedColumn(column);
    if (cells.empty() || fits(narrow) || narrow >= wide)
        return;
    // Wider still its text would not print on one page: the row keeps the
    // beginning of the text, and the rest is cut at the row's foot.
    if (fits(wide)) {
        // The narrowest width that holds every text, to a tenth of a character.
        while (wide - narrow > 0.1) {
            const double middle = (narrow + wide) / 2;
            (fits(middle) ? wide : narrow) = middle;
        }
    }
    // A tenth up, never past the widest (already a whole tenth) by a rounding.
    setWidth(column, std::ceil(wide * 10 - 1e-6) / 10);
}

void Worksheet::widenToHold(const std::vector<Span>& spans, bool wholeWords) {
    std::vector<double> before;
    for (const Span& s : spans)
        before.push_back(columnWidth(s.column));
    if (wholeWords) {
        // Every column's longest word first, the shortest of them first: a
        // word of the language before a pasted link's run of characters.
        std::vector<std::pair<double, int>> words;
        for (const Span& s : spans) {
            const double word = longestWord(wrappedTexts(s.column, s.firstRow, s.lastRow),
                                            widestPrintedColumn(s.column, false));
            if (word > columnWidth(s.column))
                words.emplace_back(word, s.column);
        }
        std::stable_sort(words.begin(), words.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [word, column] : words)
            holdWord(column, word);
    }
    for (const Span& s : spans)
        fitRowsWithin(s.column, s.firstRow, s.lastRow);
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        if (columnWidth(s.column) <= before[i])
            continue;
        // Widened again (autoFitRows after autoFitColumns), the column keeps
        // the width it had before the first widening, and the rows of both.
        const auto earlier = std::find_if(m_widened.begin(), m_widened.end(),
                                          [&s](const Widened& w) { return w.column == s.column; });
        if (earlier == m_widened.end()) {
            m_widened.push_back({s.column, s.firstRow, s.lastRow, before[i], wholeWords});
        } else {
            earlier->firstRow = std::min(s.firstRow, earlier->firstRow);
            earlier->lastRow = std::max(s.lastRow, earlier->lastRow);
            earlier->wholeWords = wholeWords || earlier->wholeWords;
        }
    }
}

void Worksheet::widenToNumbers(int firstColumn, int lastColumn) {
    check(1, firstColumn);
    check(1, lastColumn);
    for (int c = std::min(firstColumn, lastColumn); c <= std::max(firstColumn, lastColumn); ++c) {
        const double widest = widestIn(c, true);
        // Digits need less room than a fitted text: a number shows whole
        // with half a character to spare.
        if (widest > 0 && widest + 0.5 > columnWidth(c))
            setColumnWidth(c, widest + 0.5);
    }
}

void Worksheet::setRowHeight(int row, double points) {
    rowAt(row).height = std::clamp(points, 0.0, kMaxHeight);
}

std::optional<double> Worksheet::rowHeight(int row) const {
    if (row < 1 || row > static_cast<int>(m_rows.size()))
        return std::nullopt;
    return m_rows[static_cast<size_t>(row - 1)].height;
}

double Worksheet::shownWidth(int row, int column) const {
    for (const Merge& m : m_merges)
        if (m.row1 == row && m.column1 == column) {
            // The columns' widths and the padding between them, 5 pixels of 7 a character.
            double width = 0;
            for (int c = m.column1; c <= m.column2; ++c)
                width += columnWidth(c);
            return width + (m.column2 - m.column1) * 5.0 / 7;
        }
    return columnWidth(column);
}

double Worksheet::neededHeight(int r, int skip, int skipToo) const {
    const Row& row = m_rows[static_cast<size_t>(r - 1)];
    double needed = kStandardHeight;
    for (int c = 1; c <= static_cast<int>(row.cells.size()); ++c) {
        if (c == skip || c == skipToo)
            continue;
        const Cell& cell = row.cells[static_cast<size_t>(c - 1)];
        const CellStyle& style = m_styles[cell.style];
        const double size = style.fontSize > 0 ? style.fontSize : kDefaultSize;
        if (cell.type == Type::Text && style.wrap)
            needed = std::max(needed, wrappedHeight(cell, shownWidth(r, c)));
        else if (cell.type != Type::Empty || style.fontSize > 0)
            needed = std::max(needed, kStandardHeight * size / kDefaultSize);
    }
    return needed;
}

void Worksheet::autoFitRows(int firstRow, int lastRow) {
    check(firstRow, 1);
    check(lastRow, 1);
    // A text that needs a row taller than Excel keeps widens its column first.
    const int first = std::min(firstRow, lastRow);
    const int last = std::max(firstRow, lastRow);
    std::vector<Span> spans;
    for (int c = 1; c <= columnCount(); ++c)
        spans.push_back({c, first, last});
    widenToHold(spans, false);
    // These rows fit the widened columns: a print layout declared later fits
    // them again.
    for (Widened& w : m_widened) {
        const bool none = w.fittedFirst > w.fittedLast;
        w.fittedFirst = none ? first : std::min(first, w.fittedFirst);
        w.fittedLast = none ? last : std::max(last, w.fittedLast);
    }
    for (int r = first; r <= last; ++r) {
        if (r > static_cast<int>(m_rows.size()))
            break;
        Row& row = m_rows[static_cast<size_t>(r - 1)];
        const double needed = neededHeight(r);
        if (needed > kStandardHeight + 0.01)
            row.height = std::min(needed, kMaxHeight);
        else
            row.height.reset();
        if (wrapsOverLines(r))
            alignToTop(r);
    }
}

void Worksheet::groupRows(int firstRow, int lastRow, bool collapse) {
    const int first = std::min(firstRow, lastRow);
    const int last = std::max(firstRow, lastRow);
    check(first, 1);
    check(last, 1);
    for (int r = first; r <= last; ++r) {
        Row& row = rowAt(r);
        row.level = static_cast<std::uint8_t>(std::min(row.level + 1, 7));
        if (collapse)
            row.hidden = true;
    }
    // The fold's button stands on the row below the group (Excel's default
    // of summary rows below the detail).
    if (collapse && last < kMaxRows)
        rowAt(last + 1).collapsed = true;
}

int Worksheet::outlineLevel(int row) const {
    return row >= 1 && row <= static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row - 1)].level
                                                              : 0;
}

bool Worksheet::rowHidden(int row) const {
    return row >= 1 && row <= static_cast<int>(m_rows.size()) && m_rows[static_cast<size_t>(row - 1)].hidden;
}

bool Worksheet::rowCollapsed(int row) const {
    return row >= 1 && row <= static_cast<int>(m_rows.size()) &&
           m_rows[static_cast<size_t>(row - 1)].collapsed;
}

void Worksheet::setAutoFilter(int row1, int column1, int row2, int column2) {
    CellRange area(*this, row1, column1, row2, column2);
    int last = area.lastRow();
    if (area.firstRow() == area.lastRow()) {
        auto filled = [&](int r) {
            for (int c = area.firstColumn(); c <= area.lastColumn(); ++c)
                if (type(r, c) != Type::Empty)
                    return true;
            return false;
        };
        while (last < static_cast<int>(m_rows.size()) && filled(last + 1))
            ++last;
    }
    m_filter = Merge{area.firstRow(), area.firstColumn(), last, area.lastColumn()};
}

void Worksheet::freezePanes(int row, int column) {
    check(row, column);
    m_freezeRow = row - 1;
    m_freezeColumn = column - 1;
}

int Worksheet::columnCount() const {
    int widest = 0;
    for (const Row& r : m_rows)
        widest = std::max(widest, static_cast<int>(r.cells.size()));
    return widest;
}

std::optional<double> Worksheet::formulaValue(std::uint32_t index) {
    // A value written since the last computation may change any result.
    if (m_valuesChanged) {
        m_valuesChanged = false;
        for (auto& formula : m_formulas)
            formula.evaluated = false;
    }
    FormulaText& f = m_formulas[index];
    if (f.evaluated)
        return f.value;
    if (f.evaluating)
        return std::nullopt; // a circular reference: no value
    f.evaluating = true;
    const std::optional<double> value = evaluateFormula(f.a1, [this](int r, int c) {
        FormulaOperand operand;
        const Cell* cell = find(r, c);
        if (!cell)
            return operand;
        switch (cell->type) {
        case Type::Empty:
            break;
        case Type::Text:
            operand.kind = FormulaOperand::Kind::Text;
            break;
        case Type::Number:
        case Type::Boolean:
            operand.kind = FormulaOperand::Kind::Number;
            operand.number = cell->number;
            break;
        case Type::Formula: {
            const auto v = formulaValue(cell->index);
            operand.kind = v ? FormulaOperand::Kind::Number : FormulaOperand::Kind::Text;
            operand.number = v.value_or(0);
            break;
        }
        }
        return operand;
    });
    FormulaText& again = m_formulas[index];
    again.evaluating = false;
    again.evaluated = true;
    again.value = value;
    return value;
}

void Worksheet::computeFormulas() {
    for (std::uint32_t i = 0; i < m_formulas.size(); ++i)
        formulaValue(i);
}

} // namespace office
