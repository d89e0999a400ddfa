/*
 * Writes the month's statement into a Word document: page setup first, then the title lines, then
 * one table for all rows. The run method wraps this in an office job that refuses an empty
 * statement and passes the progress on to the job. The page, paragraph and font objects belong to
 * the document and are changed in place, so a setting stays until it is changed again. The widths,
 * headings and cell texts are three parallel lists in one column order.
 */
#include "payments/documents/WordStatement.h"

#include "platform/office/WordDocument.h"
#include "platform/ui/Prompt.h"

namespace payments {
namespace {

// Word's encoding of the grey of the heading cells (background 1 darkened).
constexpr std::int32_t kHeadingGrey = -603930625;
constexpr double kRowHeight = 25;
// One width per column in the order of headings(): 170 for the name, 150 for the notes. A column
// moved there must be moved here and in cells() too.
constexpr double kWidths[WordStatement::kColumns] = {170, 60, 60, 60, 60, 60, 80, 80, 150};

} // namespace

QString WordStatement::title(const QString& month, const QString& year) {
    return QStringLiteral("Оплата за ") + month + u' ' + year + QStringLiteral(" г.");
}

QStringList WordStatement::filterLines(const MonthStatement& s) {
    return {QStringLiteral("Группа:\t") + s.group, QStringLiteral("Тренер:\t") + s.coach,
            QStringLiteral("База:\t\t") + s.base};
}

QStringList WordStatement::headings() {
    return {QStringLiteral("Спортсмен"), QStringLiteral("Начислено"), QStringLiteral("Дата оплаты"),
            QStringLiteral("Оплачено"),  QStringLiteral("Долг"),      QStringLiteral("Группа"),
            QStringLiteral("Тренер"),    QStringLiteral("База"),      QStringLiteral("Примечания")};
}

QStringList WordStatement::cells(const MonthRow& row) {
    return {row[MonthRow::Name],  row[MonthRow::Charged], row[MonthRow::PayDate],
            row[MonthRow::Paid],  row[MonthRow::Debt],    row[MonthRow::Group],
            row[MonthRow::Coach], row[MonthRow::Base],    row[MonthRow::Note]};
}

void WordStatement::write(office::WordDocument& doc, const MonthStatement& statement,
                          const std::function<void(int, int)>& progress) {
    const int n = static_cast<int>(statement.rows.size());
    // The maximum goes out with each value, so the receiver needs no separate first call to set
    // it.
    const auto report = [&progress, n](int value) {
        if (progress)
            progress(n, value);
    };
    report(0);

    // A4 across: 29.7 by 21 cm, margins top 3, bottom 1.5, left 1.5, right 2.
    office::PageSetup& page = doc.pageSetup();
    page.orientation = office::PageSetup::Orientation::Landscape;
    page.shortSide = office::cm(21);
    page.longSide = office::cm(29.7);
    page.topMargin = office::cm(3);
    page.bottomMargin = office::cm(1.5);
    page.leftMargin = office::cm(1.5);
    page.rightMargin = office::cm(2);
    page.headerDistance = office::cm(1.25);
    page.footerDistance = office::cm(1.25);

    office::ParagraphFormat& paragraph = doc.paragraph();
    paragraph.leftIndent = office::cm(0.25);
    paragraph.spaceBeforeAuto = false;
    paragraph.spaceAfterAuto = false;
    paragraph.spaceBefore = 0;
    paragraph.spaceAfter = 0;

    office::CharFormat& font = doc.font();
    font.name = QStringLiteral("Times New Roman");
    const auto line = [&doc, &font](const QString& text, double size, bool bold, office::Align align) {
        font.setSize(size);
        font.bold = bold;
        doc.paragraph().alignment = align;
        doc.typeText(text);
        doc.typeParagraph();
    };
    line(statement.clubFullName, 16, true, office::Align::Center);
    line(statement.sectionName, 14, false, office::Align::Center);
    line(title(statement.month, statement.year), 14, false, office::Align::Center);
    line(QString(), 14, false, office::Align::Center);
    for (const QString& filter : filterLines(statement))
        line(filter, 12, false, office::Align::Left);

    // The last filter line leaves the font regular, so only the size changes for the table.
    font.setSize(10);
    // One row more than the statement has, for the heading: row k of the statement, counted from
    // 1, is table row k + 1.
    office::WordTable& table = doc.addTable(n + 1, kColumns);
    table.setKeepWithHeading(true);
    table.setBorders(true);
    for (int c = 1; c <= kColumns; ++c)
        table.setColumnWidth(c, kWidths[c - 1]);
    table.range(1, 1, 1, kColumns)
        .setShading(office::wordColor(kHeadingGrey))
        .setAlignment(office::Align::Center);
    // The first of two passes over the rows: this one reports 0 to n, the filling below 1 to n
    // again, so the progress runs through twice.
    for (int r = 1; r <= n + 1; ++r) {
        table.row(r).height = kRowHeight;
        // Columns 2 to 8 only: the name and the notes are left out of the centring.
        if (r > 1)
            table.range(r, 2, r, kColumns - 1).setAlignment(office::Align::Center);
        table.range(r, 1, r, kColumns).setVerticalAlignment(office::VerticalAlign::Center);
        report(r - 1);
    }
    const QStringList heads = headings();
    // Table columns count from 1 and the lists from 0, hence c - 1.
    for (int c = 1; c <= kColumns; ++c)
        table.cell(1, c).setText(heads[c - 1]);
    table.row(1).heading = true;
    table.row(1).allowBreakAcrossPages = false;

    for (int k = 1; k <= n; ++k) {
        const QStringList texts = cells(statement.rows[static_cast<size_t>(k - 1)]);
        for (int c = 1; c <= kColumns; ++c)
            table.cell(k + 1, c).setText(texts[c - 1]);
        report(k);
    }
}

core::OfficeJob::Result WordStatement::run(const MonthStatement& statement) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Оплата за ") + statement.month + u' ' + statement.year;
    // The check shows its own warning before it returns false. It holds the statement by
    // reference, as the writing step does, so the statement must live until the job is over.
    spec.precondition = [&statement] {
        if (!statement.rows.empty())
            return true;
        ui::prompt().msgBox(MonthStatement::emptyTable(), ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    };
    // No step of the statement is repeated.
    spec.retrySteps = false;
    return core::OfficeJob(std::move(spec))
        .runWord([&statement](office::WordDocument& doc, core::OfficeJob& job) {
            write(doc, statement, [&job](int max, int value) {
                job.setProgressMax(max);
                job.setProgressValue(value);
            });
        });
}

} // namespace payments
