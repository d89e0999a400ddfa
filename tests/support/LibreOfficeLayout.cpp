/*
 * Asks LibreOffice for its layout through a Python script, one JSON request and one JSON answer
 * per call, and judges written row heights by the result. lineBreaks, writerLines and calcHeights
 * all go through ask and rebuild the nested arrays as vectors in the same order. An exchange that
 * fails yields an empty vector, so a caller should check the number of entries before comparing.
 * The height checks at the end start no process: they work on a SheetHeights already fetched.
 */
#include "support/LibreOfficeLayout.h"

#include "support/LibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace libreoffice {
namespace {

QString script() {
    return QDir(QStringLiteral(VELKORA_TESTS_DIR)).filePath(QStringLiteral("paper/lo_layout.py"));
}

// Debian's python3 has the uno module; another python3 first on the path may not.
QString python() {
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

// Starts a new script process for each request, so callers do better to pass many texts or files
// at once. Output that is not a JSON object leads to a warning with the script's error output and
// an empty object.
QJsonObject ask(const QJsonObject& request) {
    QProcess process;
    process.start(python(), {script()});
    if (!process.waitForStarted(kToolWait))
        return {};
    process.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    // Signals the end of the input; a script that reads until then would otherwise wait for more.
    process.closeWriteChannel();
    process.waitForFinished(kToolWait);
    const QJsonDocument answer = QJsonDocument::fromJson(process.readAllStandardOutput());
    if (!answer.isObject())
        qWarning("lo_layout.py: %s", process.readAllStandardError().constData());
    return answer.object();
}

// The script is another process and need not resolve relative paths as the test does, so it gets
// absolute ones.
QJsonArray files(const QStringList& paths) {
    QJsonArray out;
    for (const QString& p : paths)
        out.append(QFileInfo(p).absoluteFilePath());
    return out;
}

} // namespace

// Tries the import with the same interpreter that ask uses, since another python3 on the machine
// could answer differently. A process that cannot start or that crashes counts as not available.
bool layoutAvailable() {
    if (sofficePath().isEmpty())
        return false;
    QProcess probe;
    probe.start(python(), {QStringLiteral("-c"), QStringLiteral("import uno")});
    return probe.waitForFinished(kToolWait) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

std::vector<std::vector<int>> lineBreaks(const QStringList& texts) {
    const QJsonArray answer = ask({{QStringLiteral("breaks"), QJsonArray::fromStringList(texts)}})
                                  .value(QStringLiteral("breaks"))
                                  .toArray();
    // An answer of [[3,7],[]] becomes {{3,7},{}}: a text without breaks keeps its empty entry, so
    // positions in the result still match those in the answer.
    std::vector<std::vector<int>> out;
    for (const QJsonValue& text : answer) {
        std::vector<int> positions;
        for (const QJsonValue& p : text.toArray())
            positions.push_back(p.toInt());
        out.push_back(std::move(positions));
    }
    return out;
}

std::vector<std::vector<TableLines>> writerLines(const QStringList& documents) {
    const QJsonArray answer =
        ask({{QStringLiteral("writer"), files(documents)}}).value(QStringLiteral("writer")).toArray();
    // The levels are document, table, row and cell: out[0][1][2][0] is the line count of the first
    // cell in the third row of the first document's second table.
    std::vector<std::vector<TableLines>> out;
    for (const QJsonValue& document : answer) {
        std::vector<TableLines> tables;
        for (const QJsonValue& table : document.toArray()) {
            TableLines rows;
            for (const QJsonValue& row : table.toArray()) {
                std::vector<int> cells;
                for (const QJsonValue& cell : row.toArray())
                    cells.push_back(cell.toInt());
                rows.push_back(std::move(cells));
            }
            tables.push_back(std::move(rows));
        }
        out.push_back(std::move(tables));
    }
    return out;
}

std::vector<std::vector<SheetHeights>> calcHeights(const QStringList& workbooks) {
    const QJsonArray answer =
        ask({{QStringLiteral("calc"), files(workbooks)}}).value(QStringLiteral("calc")).toArray();
    std::vector<std::vector<SheetHeights>> out;
    for (const QJsonValue& workbook : answer) {
        std::vector<SheetHeights> sheets;
        for (const QJsonValue& sheet : workbook.toArray()) {
            SheetHeights s;
            s.name = sheet.toObject().value(QStringLiteral("name")).toString();
            for (const QJsonValue& row : sheet.toObject().value(QStringLiteral("rows")).toArray()) {
                const QJsonArray r = row.toArray();
                // A row comes as an array in the order of RowHeight's fields: number, written
                // height, optimal height, visible, filled. If the fifth value is missing, the row
                // counts as filled and is therefore checked.
                s.rows.push_back({r.at(0).toInt(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toBool(),
                                  r.at(4).toBool(true)});
            }
            const QJsonObject page = sheet.toObject().value(QStringLiteral("page")).toObject();
            const auto number = [&page](const char* key) {
                return page.value(QLatin1String(key)).toDouble();
            };
            // These values are matched to SheetPage's fields by position alone, so a field moved
            // or added there must be moved or added here too. A missing scale counts as 100
            // percent, a missing number as 0.
            s.page = {number("width"),
                      number("height"),
                      number("top"),
                      number("bottom"),
                      number("left"),
                      number("right"),
                      page.value(QStringLiteral("landscape")).toBool(),
                      page.value(QStringLiteral("scale")).toInt(100),
                      page.value(QStringLiteral("pagesWide")).toInt(),
                      page.value(QStringLiteral("pagesTall")).toInt(),
                      number("columns"),
                      number("titleRows")};
            sheets.push_back(std::move(s));
        }
        out.push_back(std::move(sheets));
    }
    return out;
}

double SheetPage::zoom() const {
    // With one page 595 pt wide, margins of 50 pt on each side and columns of 600 pt, the room is
    // 495 pt; 82.5 percent is cut to 82, so the zoom is 0.82. Rounding up would let the columns
    // run over the page. The tiny addend keeps a quotient that floating point puts just below a
    // whole percent from losing one, and narrow columns are never enlarged beyond 1.
    if (pagesWide > 0 && columns > 0) {
        const double room = pagesWide * (width - left - right);
        return std::min(1.0, std::floor(room / columns * 100 + 1e-9) / 100);
    }
    return scale > 0 ? scale / 100.0 : 1.0;
}

double SheetHeights::tallest() const {
    // A row of one line, and the tallest row Excel keeps.
    constexpr double kLeast = 15, kMost = 409;
    if (page.height <= 0)
        return kMost;
    // Row heights are given at full size, so the paper's room is divided by the zoom before the
    // repeated rows are taken off. A page 595 pt high with margins of 50 pt, zoom 1 and 15 pt of
    // title rows gives (495 - 15) / 2 = 240 pt; at zoom 0.5 the result would be 487.5 and is held
    // at 409.
    const double room = (page.height - page.top - page.bottom) / page.zoom();
    return std::clamp((room - page.titleRows) / 2, kLeast, kMost);
}

QStringList rowsLowerThanCalcNeeds(const SheetHeights& sheet) {
    // LibreOffice sets a row's height in whole dots of 0.75 pt.
    constexpr double kRounding = 1.5;
    // A line of a sheet's text at most (of 14 pt), and how far the zoom the
    // rule counted with may differ from Calc's whole percent.
    constexpr double kLine = 20, kZoom = 0.03;
    const double tallest = sheet.tallest();
    QStringList out;
    for (const RowHeight& r : sheet.rows) {
        // Two dots of difference are let through: where Calc needs 30 pt, a row written at 28.5
        // passes and one at 28.4 goes on to the next test.
        if (!r.visible || !r.filled || r.written >= r.optimal - kRounding)
            continue;
        // Its lines cut between two at half a page: as many as fit there.
        if (r.optimal > tallest && r.written >= tallest * (1 - kZoom) - kLine - kRounding &&
            r.written <= tallest * (1 + kZoom) + kRounding)
            continue;
        // Reached by rows too low for their text and not near the half-page limit. With a limit of
        // 240 pt the accepted range is 211.3 to 248.7 pt, so a row that needs 300 pt passes when
        // written at 220 and is listed at 200.
        out << QStringLiteral("%1, row %2: written %3 pt high where Calc's lines need %4 pt")
                   .arg(sheet.name)
                   .arg(r.row)
                   .arg(r.written, 0, 'f', 1)
                   .arg(r.optimal, 0, 'f', 1);
    }
    return out;
}

QStringList rowsNotAsHighAsCalc(const SheetHeights& sheet, const std::function<double(int row)>& line) {
    QStringList out = rowsLowerThanCalcNeeds(sheet);
    for (const RowHeight& r : sheet.rows) {
        const double pitch = line(r.row);
        if (r.visible && r.filled && r.written >= r.optimal + pitch / 2)
            out << QStringLiteral("%1, row %2: written %3 pt high where Calc's lines need %4 pt (a line: %5 pt)")
                       .arg(sheet.name)
                       .arg(r.row)
                       .arg(r.written, 0, 'f', 1)
                       .arg(r.optimal, 0, 'f', 1)
                       .arg(pitch, 0, 'f', 1);
    }
    return out;
}

} // namespace libreoffice
