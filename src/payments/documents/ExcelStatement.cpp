#include "payments/documents/ExcelStatement.h"

#include "payments/AmountText.h"
#include "platform/office/Workbook.h"
#include "platform/ui/Prompt.h"

namespace payments {
namespace {

QColor grey() {
    return office::themeBackground1(-0.149998474074526);
}

// An amount column: the number, or the text itself when it is no amount
// (the table never holds one; nothing is lost if it does).
void putAmount(office::Worksheet& sheet, int row, int column, const QString& text) {
    if (text.isEmpty())
        return;
    if (const auto value = ExcelStatement::number(text))
        sheet.setNumber(row, column, *value);
    else
        sheet.setText(row, column, text);
}

} // namespace

QStringList ExcelStatement::titles(const MonthStatement& s) {
    return {QStringLiteral("Оплата за ") + s.month + u' ' + s.year + QStringLiteral("г."),
            QStringLiteral("Секция: ") + s.sectionName, QStringLiteral("Группа: ") + s.group,
            QStringLiteral("Тренер: ") + s.coach, QStringLiteral("База  : ") + s.base};
}

QStringList ExcelStatement::headings() {
    return {QStringLiteral("№"),           QStringLiteral("Спортсмен"), QStringLiteral("Начислено"),
            QStringLiteral("Дата оплаты"), QStringLiteral("Оплачено"),  QStringLiteral("Долг"),
            QStringLiteral("Группа"),      QStringLiteral("Тренер"),    QStringLiteral("База"),
            QStringLiteral("Примечания")};
}

std::optional<double> ExcelStatement::number(const QString& text) {
    // The balance carries "+" before an advance.
    const QString digits = text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty() || digits.startsWith(u'+'))
        return std::nullopt;
    const auto kopecks = AmountText::parse(digits);
    if (!kopecks)
        return std::nullopt;
    return static_cast<double>(*kopecks) / 100.0;
}

QString ExcelStatement::total(int totalsRow) {
    return QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(totalsRow - 2);
}

void ExcelStatement::write(office::Worksheet& sheet, const MonthStatement& statement,
                           const std::function<void(int)>& progress) {
    const QString amountFormat = QString::fromLatin1(kAmountFormat);
    const QStringList heads = headings();
    for (int c = 1; c <= kColumns; ++c)
        sheet.setText(kHeaderRow, c, heads[c - 1]);
    sheet.range(kHeaderRow, 1, kHeaderRow, kColumns)
        .setBorders(office::AllEdges)
        .setHorizontalAlignment(office::HorizontalAlign::Center)
        .setFill(grey());

    const int n = static_cast<int>(statement.rows.size());
    for (int k = 1; k <= n; ++k) {
        const MonthRow& cells = statement.rows[static_cast<size_t>(k - 1)];
        const int row = kHeaderRow + k;
        // From the last column back, so that the row takes its full width at once.
        sheet.setText(row, 10, cells[MonthRow::Note]);
        sheet.setText(row, 9, cells[MonthRow::Base]);
        sheet.setText(row, 8, cells[MonthRow::Coach]);
        sheet.setText(row, 7, cells[MonthRow::Group]);
        // The balance: its number with the sign, a debt negative; a settled
        // balance stays "-".
        const QString& debt = cells[MonthRow::Debt];
        const auto owed = number(debt);
        if (owed && *owed != 0) {
            sheet.setNumber(row, 6, *owed);
            sheet.cell(row, 6).setNumberFormat(QStringLiteral("0.00"));
        } else {
            sheet.setText(row, 6, debt);
        }
        putAmount(sheet, row, 5, cells[MonthRow::Paid]);
        sheet.setText(row, 4, cells[MonthRow::PayDate]);
        putAmount(sheet, row, 3, cells[MonthRow::Charged]);
        sheet.setText(row, 2, cells[MonthRow::Name]);
        sheet.setNumber(row, 1, k);
        if (progress)
            progress(k);
    }
    // The data rows follow each other: they are formatted block by block.
    if (n > 0) {
        const int last = kHeaderRow + n;
        sheet.range(kHeaderRow + 1, 3, last, 3).setNumberFormat(amountFormat);
        sheet.range(kHeaderRow + 1, 5, last, 5).setNumberFormat(amountFormat);
        sheet.range(kHeaderRow + 1, 1, last, kColumns).setBorders(office::AllEdges);
        sheet.range(kHeaderRow + 1, 1, last, 1).setHorizontalAlignment(office::HorizontalAlign::Center);
        sheet.range(kHeaderRow + 1, 3, last, kColumns)
            .setHorizontalAlignment(office::HorizontalAlign::Center);
    }

    // The totals: from row 2 to the row above, which takes the data rows alone
    // (rows 2 to 5 of these columns are empty, row 6 holds the headings).
    const int t = n + kHeaderRow + 1;
    sheet.setText(t, 2, QStringLiteral("Итого:"));
    sheet.cell(t, 2).setHorizontalAlignment(office::HorizontalAlign::Right);
    for (const int c : {3, 5, 6}) {
        sheet.cell(t, c).setNumberFormat(amountFormat);
        sheet.setFormulaR1C1(t, c, total(t));
        sheet.cell(t, c)
            .setBorders(office::AllEdges)
            .setHorizontalAlignment(office::HorizontalAlign::Center)
            .setFill(grey());
    }

    // Fitted before the titles, which run over into the columns to their right.
    sheet.autoFitColumns(1, kColumns);
    const QStringList lines = titles(statement);
    for (int r = 1; r <= lines.size(); ++r)
        sheet.setText(r, 1, lines[r - 1]);

    sheet.setAutoFilter(kHeaderRow, 1, kHeaderRow, kColumns);
    sheet.freezePanes(kHeaderRow + 1, 3);
    sheet.printOnA4({.firstRow = kHeaderRow, .lastRow = kHeaderRow, .firstColumn = 1, .lastColumn = 2});
    sheet.keepLinesOnPage(1, static_cast<int>(lines.size()));
}

core::OfficeJob::Result ExcelStatement::run(const MonthStatement& statement) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = QStringLiteral("Оплата за ") + statement.month + u' ' + statement.year;
    spec.precondition = [&statement] {
        if (!statement.rows.empty())
            return true;
        ui::prompt().msgBox(MonthStatement::emptyTable(), ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    };
    return core::OfficeJob(std::move(spec))
        .runExcel([&statement](office::Workbook& book, core::OfficeJob& job) {
            job.setProgressMax(static_cast<double>(statement.rows.size()));
            job.setProgressValue(0);
            write(book.sheet(), statement, [&job](int done) { job.setProgressValue(done); });
        });
}

} // namespace payments
