/*
 * Turns a loaded month into plain values and lays them out on a worksheet. `of` copies everything
 * needed out of the JournalMonth, `run` opens an Excel job around those values, and `write` fills
 * the sheet from top to bottom: title, header row, athletes, totals row, legend. Cell positions
 * derive from the number of days and athletes, so a layout change has to be carried through the
 * column and row arithmetic in `write`, `headers` and `titleRange` together.
 */
#include "attendance/JournalSheet.h"

#include "attendance/JournalMonth.h"
#include "attendance/VisitMarks.h"
#include "platform/office/Formula.h"
#include "platform/office/Worksheet.h"

#include <algorithm>

namespace attendance {
namespace {

// One source for the shade, so that the header, inactive days, totals and the legend's sample cell
// match.
QColor grey() {
    return office::themeBackground1(-0.149998474074526);
}

} // namespace

// The result keeps no reference to `month`, so later changes of the journal don't reach a sheet
// written from it. Days shift from 1-based in the journal to 0-based in the vectors.
JournalSheet::Values JournalSheet::of(const JournalMonth& month, const QString& monthText,
                                      const QString& yearText, const QString& section, const QString& group) {
    Values v;
    v.month = monthText;
    v.year = yearText;
    v.section = section;
    v.group = group;
    v.days = month.days();
    v.athletes.reserve(static_cast<size_t>(month.rowCount()));
    for (int r = 0; r < month.rowCount(); ++r) {
        Line line;
        line.name = month.row(r).name;
        line.days.resize(static_cast<size_t>(month.days()));
        for (int d = 1; d <= month.days(); ++d)
            line.days[static_cast<size_t>(d - 1)] = {month.inactive(r, d), month.mark(r, d)};
        // The mark's own value is the index, which gives the totals the same order as the letters
        // in `headers`.
        for (int m = 0; m < VisitMarks::kCount; ++m)
            line.totals[static_cast<size_t>(m)] = month.rowTotal(r, m);
        v.athletes.push_back(std::move(line));
    }
    for (int d = 1; d <= month.days(); ++d)
        v.dayVisits.push_back(month.dayVisits(d));
    for (int m = 0; m < VisitMarks::kCount; ++m)
        v.grandTotals[static_cast<size_t>(m)] = month.grandTotal(m);
    return v;
}

QString JournalSheet::title(const QString& month, const QString& year) {
    return QStringLiteral("Журнал посещений за ") + month + u' ' + year + QStringLiteral("г.");
}

// The list must hold days + 6 entries, because `write` takes one for every table column: two
// leading ones, the days, and four marks.
QStringList JournalSheet::headers(int days) {
    QStringList out{QStringLiteral("№"), QStringLiteral("Спортсмен")};
    for (int d = 1; d <= days; ++d)
        out << QString::number(d);
    for (int m = 0; m < VisitMarks::kCount; ++m)
        out << VisitMarks::letter(m);
    return out;
}

QString JournalSheet::titleRange(int days) {
    // The last column is the table's width: 31 days + 6 = 37, which is AK.
    return QStringLiteral("A1:") + office::columnName(days + 6) + u'1';
}

// Both callbacks may be empty. `start` gets the row count once, before the first athlete is
// written, and `progress` follows after each row.
void JournalSheet::write(office::Worksheet& sheet, const Values& values,
                         const std::function<void(int)>& start, const std::function<void(int)>& progress) {
    const int days = values.days;
    const int width = days + 6; // the table's columns
    // Counts the header and the totals row along with the athletes: 10 athletes give 12.
    const int rows = static_cast<int>(values.athletes.size()) + 2;

    sheet.setText(1, 1, title(values.month, values.year));
    sheet.cell(1, 1).setFontSize(14).setHorizontalAlignment(office::HorizontalAlign::Center);
    sheet.setText(3, 1, QStringLiteral("Секция: ") + values.section);
    sheet.setText(4, 1, QStringLiteral("Группа: ") + values.group);
    sheet.range(QStringLiteral("A1:G4")).setBold();
    sheet.range(QStringLiteral("A3:G3")).merge();
    sheet.range(QStringLiteral("A4:G4")).merge();

    const QStringList head = headers(days);
    for (int c = 1; c <= width; ++c)
        sheet.setText(kHeaderRow, c, head.at(c - 1));
    sheet.range(kHeaderRow, 1, kHeaderRow, width)
        .setBorders(office::AllEdges)
        .setHorizontalAlignment(office::HorizontalAlign::Center)
        .setFill(grey());

    if (start)
        start(rows);
    // Writes nothing for zero, which leaves the cell empty instead of showing a 0.
    const auto count = [&sheet](int row, int column, int n) {
        if (n > 0)
            sheet.setNumber(row, column, n);
    };
    // Passes over the athletes and then, in the last turn, the totals row. With 10 athletes, r
    // runs from 1 to 11: sheet rows 6 to 15 hold the athletes and row 16 the totals.
    for (int r = 1; r <= rows - 1; ++r) {
        const int row = r + kHeaderRow;
        if (r < rows - 1) {
            const Line& line = values.athletes[static_cast<size_t>(r - 1)];
            sheet.setNumber(row, 1, r);
            sheet.setText(row, 2, line.name);
            // Guards against a line that holds fewer days than the month; the missing days stay
            // blank.
            const int shown = std::min(days, static_cast<int>(line.days.size()));
            for (int d = 1; d <= shown; ++d) {
                const Day& day = line.days[static_cast<size_t>(d - 1)];
                // The letter is written whether or not the day is grey, so a mark on an inactive
                // day still shows.
                if (VisitMarks::isMark(day.mark))
                    sheet.setText(row, d + 2, VisitMarks::letter(day.mark));
                if (!day.grey)
                    continue;
                // A run of inactive days is greyed at once.
                int last = d;
                // `last` counts from 1, so days[last] is the day after it. For grey days 4 to 6 it
                // moves from 4 to 6, and the fill covers columns 6 to 8.
                while (last < shown && line.days[static_cast<size_t>(last)].grey) {
                    ++last;
                    // The outer loop won't visit these days again, so their letters have to be
                    // written here.
                    const int mark = line.days[static_cast<size_t>(last - 1)].mark;
                    if (VisitMarks::isMark(mark))
                        sheet.setText(row, last + 2, VisitMarks::letter(mark));
                }
                sheet.range(row, d + 2, row, last + 2).setFill(grey());
                // Skips the run just handled; the loop's own increment goes on with the day after
                // it.
                d = last;
            }
            for (int m = 0; m < VisitMarks::kCount; ++m)
                count(row, days + 3 + m, line.totals[static_cast<size_t>(m)]);
        } else {
            sheet.setText(row, 2, QStringLiteral("Итого посещений:"));
            for (int d = 1; d <= days && d <= static_cast<int>(values.dayVisits.size()); ++d)
                count(row, d + 2, values.dayVisits[static_cast<size_t>(d - 1)]);
            for (int m = 0; m < VisitMarks::kCount; ++m)
                count(row, days + 3 + m, values.grandTotals[static_cast<size_t>(m)]);
        }
        // The header counts as the first row done, so the value reaches `rows` exactly after the
        // totals row.
        if (progress)
            progress(r + 1);
    }
    // The rows' formats, each over the whole block: the athletes' totals and
    // the totals row grey, every cell framed and centred but the names.
    const int first = kHeaderRow + 1;
    const int totalsRow = kHeaderRow + rows - 1;
    // Without athletes the totals row is the first row under the header (both are row 6), and the
    // range above it would run backwards.
    if (totalsRow > first)
        sheet.range(first, days + 3, totalsRow - 1, width).setFill(grey());
    sheet.range(totalsRow, 1, totalsRow, width).setFill(grey());
    sheet.range(first, 1, totalsRow, width)
        .setBorders(office::AllEdges)
        .setVerticalAlignment(office::CellVerticalAlign::Center)
        .setHorizontalAlignment(office::HorizontalAlign::Center);
    // Has to follow the centring of the whole block, which would otherwise override it for the
    // names.
    sheet.range(first, 2, totalsRow, 2).setHorizontalAlignment(office::HorizontalAlign::General);

    for (int c = 3; c <= days + 8; ++c)
        sheet.setColumnWidth(c, kDayWidth);

    // With 10 athletes this is 12 + 5 = 17, directly below the totals in row 16; the four marks
    // take rows 17 to 20 and the grey sample row 21.
    const int legend = rows + kHeaderRow; // right under the totals row
    for (int m = 0; m < VisitMarks::kCount; ++m) {
        sheet.setText(legend + m, 1, VisitMarks::letter(m));
        sheet.setText(legend + m, 2, VisitMarks::name(m));
    }
    sheet.range(legend, 1, legend + VisitMarks::kCount - 1, 1)
        .setBold()
        .setHorizontalAlignment(office::HorizontalAlign::Center);
    const int shaded = legend + VisitMarks::kCount;
    sheet.cell(shaded, 1).setFill(grey()).setBorders(office::AllEdges);
    sheet.setText(shaded, 2, QStringLiteral("Не действующие (по датам приказов)"));

    sheet.range(titleRange(days)).merge();
    sheet.autoFitColumns(1, 2);
    sheet.printOnA4({.firstRow = kHeaderRow, .lastRow = kHeaderRow, .firstColumn = 1, .lastColumn = 2});
    // A section's or a group's name longer than A to G goes on across the
    // table, and wraps where it is longer than the page prints.
    sheet.keepLinesOnPage(1, 4);
}

core::OfficeJob::Result JournalSheet::run(const Values& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = QStringLiteral("Журнал посещений за ") + values.month + u' ' + values.year;
    // The lambda holds `values` by reference, so they must stay alive until the job has finished
    // with it. It links the two callbacks of `write` to the job's progress maximum and value.
    return core::OfficeJob(std::move(spec)).runExcel([&values](office::Workbook& book, core::OfficeJob& job) {
        write(
            book.sheet(), values, [&job](int maximum) { job.setProgressMax(maximum); },
            [&job](int value) { job.setProgressValue(value); });
    });
}

} // namespace attendance
