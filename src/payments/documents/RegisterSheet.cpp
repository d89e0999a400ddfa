/*
 * Lays the register's values out on a worksheet, from the header down to the totals row, then adds
 * the titles and the view and print settings. The month count and the athlete count fix the
 * positions, and the formulas are built from the same two counts, so cells and sums move together
 * when a month or an athlete is added. Athletes are written one by one, with progress after each,
 * while their formatting is applied to whole blocks afterwards.
 */
#include "payments/documents/RegisterSheet.h"

#include "platform/office/Worksheet.h"

namespace payments {
namespace {

QColor grey() {
    return office::themeBackground1(-0.149998474074526);
}

} // namespace

// In the total column of a nine-month register this reads "=SUM(RC[-9]:RC[-1])": columns 3 to 11
// of the formula's own row.
QString RegisterSheet::rowTotal(int months) {
    return QStringLiteral("=SUM(RC[-%1]:RC[-1])").arg(months);
}

QString RegisterSheet::columnTotal(int athletes) {
    return QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(athletes);
}

void RegisterSheet::write(office::Worksheet& sheet, const RegisterValues& values,
                          const std::function<void(int)>& progress) {
    const int n = static_cast<int>(values.months.size());
    // Number and name come first, then n months, then the total: nine months fill columns 3 to 11
    // and the total stands in column 12.
    const int t = n + 3;
    const int m = static_cast<int>(values.athletes.size());
    const int r = kHeaderRow + m;
    const QString amountFormat = QString::fromLatin1(kAmountFormat);

    sheet.setText(kHeaderRow, 1, QStringLiteral("№"));
    sheet.setText(kHeaderRow, 2, QStringLiteral("Спортсмен"));
    for (int c = 0; c < n; ++c)
        sheet.setText(kHeaderRow, 3 + c, values.months[c]);
    sheet.setText(kHeaderRow, t, QStringLiteral("Итого"));
    sheet.range(kHeaderRow, 1, kHeaderRow, t)
        .setBorders(office::AllEdges)
        .setHorizontalAlignment(office::HorizontalAlign::Center)
        .setFill(grey());

    // The references are relative, so one text serves every athlete's row.
    const QString total = rowTotal(n);
    for (int k = 1; k <= m; ++k) {
        const RegisterValues::Athlete& athlete = values.athletes[static_cast<size_t>(k - 1)];
        const int row = kHeaderRow + k;
        // The total first, so that the row takes its full width at once.
        sheet.setFormulaR1C1(row, t, total);
        sheet.setNumber(row, 1, k);
        sheet.setText(row, 2, athlete.name);
        // A month without an amount leaves its cell blank, while a stored zero is written as a
        // number. Kopecks become roubles here: 150050 gives 1500.5.
        for (int c = 0; c < n && c < static_cast<int>(athlete.paid.size()); ++c)
            if (const auto& paid = athlete.paid[static_cast<size_t>(c)])
                sheet.setNumber(row, 3 + c, static_cast<double>(*paid) / 100.0);
        if (progress)
            progress(k);
    }
    // The athletes' rows follow each other: they are formatted block by block.
    if (m > 0) {
        // With no athletes r equals kHeaderRow, and these ranges would run backwards into the
        // header.
        sheet.range(kHeaderRow + 1, 1, r, t).setBorders(office::AllEdges);
        sheet.range(kHeaderRow + 1, 1, r, 1).setHorizontalAlignment(office::HorizontalAlign::Center);
        sheet.range(kHeaderRow + 1, 3, r, n + 2)
            .setHorizontalAlignment(office::HorizontalAlign::Center)
            .setNumberFormat(amountFormat);
        sheet.range(kHeaderRow + 1, t, r, t).setNumberFormat(amountFormat).setFill(grey());
    }

    // The totals row: no line on the left of its first cell.
    const QString columnSum = columnTotal(m);
    for (int c = 3; c <= t; ++c)
        sheet.setFormulaR1C1(r + 1, c, columnSum);
    sheet.setText(r + 1, 2, QStringLiteral("Итого:"));
    sheet.range(r + 1, 1, r + 1, t)
        .setBorders(office::EdgeRight | office::EdgeTop | office::EdgeBottom)
        .setFill(grey());
    sheet.range(r + 1, 3, r + 1, t).setNumberFormat(amountFormat);
    sheet.cell(r + 1, 1).setHorizontalAlignment(office::HorizontalAlign::Center);
    sheet.range(r + 1, 3, r + 1, n + 2).setHorizontalAlignment(office::HorizontalAlign::Center);

    // Fitted before the titles, which run over into the columns to their right.
    sheet.autoFitColumns(1, t);
    sheet.setText(1, 1, QStringLiteral("Секция: ") + values.section);
    sheet.setText(2, 1, QStringLiteral("Группа: ") + values.group);
    sheet.setText(3, 1, QStringLiteral("Тренер: ") + values.coach);
    sheet.setText(4, 1, QStringLiteral("База:   ") + values.base);
    sheet.setText(5, 1, values.period);

    sheet.setAutoFilter(kHeaderRow, 1, kHeaderRow, t);
    sheet.freezePanes(kHeaderRow + 1, 3);
    sheet.printOnA4({.firstRow = kHeaderRow, .lastRow = kHeaderRow, .firstColumn = 1, .lastColumn = 2});
    sheet.keepLinesOnPage(1, kHeaderRow - 1);
}

} // namespace payments
