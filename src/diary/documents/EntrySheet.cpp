#include "diary/documents/EntrySheet.h"

#include "platform/office/Workbook.h"

#include <QElapsedTimer>

namespace diary {

QStringList EntrySheet::headers(const DatedTable& table) {
    return QStringList{QStringLiteral("№"), QStringLiteral("Дата")} + table.textHeaders;
}

void EntrySheet::write(office::Workbook& book, const DatedTable& table, const EntrySheetValues& values,
                       const std::function<void(int)>& progress) {
    office::Worksheet& s = book.sheet();
    const QStringList head = headers(table);
    const int columns = static_cast<int>(head.size());
    s.setText(1, 1, values.athlete);
    s.setText(2, 1, values.section);
    s.setText(3, 1, table.title);
    for (int r = 1; r <= 3; ++r)
        s.range(r, 1, r, columns).merge();
    for (int c = 1; c <= columns; ++c) {
        s.setText(4, c, head.at(c - 1));
        s.cell(4, c)
            .setBorders(office::AllEdges)
            .setHorizontalAlignment(office::HorizontalAlign::Center)
            .setFill(office::themeBackground1(-0.149998474074526));
    }
    const int n = static_cast<int>(values.rows.size());
    QElapsedTimer clock;
    clock.start();
    for (int k = 1; k <= n; ++k) {
        const int r = k + 4;
        s.setNumber(r, 1, k);
        const QStringList& row = values.rows.at(static_cast<size_t>(k - 1));
        for (int c = 2; c <= columns; ++c)
            s.setText(r, c, row.value(c - 2));
        s.range(r, 1, r, columns)
            .setBorders(office::AllEdges)
            .setVerticalAlignment(office::CellVerticalAlign::Center);
        // The wait box is repainted at each report: a tenth of a second
        // apart is enough for the eye and keeps the painting out of the export.
        if (progress && clock.elapsed() >= 100) {
            progress(k);
            clock.restart();
        }
    }
    // Printed first, so that a long note's column widens only as far as the
    // sheet still prints one page wide; what a row cannot hold then is cut
    // at its end on paper, the cell keeping the whole text.
    s.printOnA4({.firstRow = 4, .lastRow = 4, .firstColumn = 1, .lastColumn = 2});
    s.autoFitColumns(1, columns);
    if (n > 0)
        s.autoFitRows(kFirstRow, n + 4);
    // A title longer than the table is wide would be cut at the merge's
    // edge: it goes on on a line below instead.
    s.range(1, 1, 3, 1).setWrapText();
    s.autoFitRows(1, 3);
    s.keepLinesOnPage(1, 3);
}

core::OfficeJob::Result EntrySheet::run(const DatedTable& table, const EntrySheetValues& values,
                                        const std::function<bool()>& hasAthletes) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = table.title;
    spec.precondition = hasAthletes;
    return core::OfficeJob(std::move(spec)).runExcel([&](office::Workbook& book, core::OfficeJob& job) {
        job.setProgressMax(static_cast<double>(values.rows.size() + 1));
        write(book, table, values, [&job](int k) { job.setProgressValue(k); });
    });
}

} // namespace diary
