/*
 * Types one athlete's year of physical form into Word, from the head and the year line down to a
 * 13 by 5 table and the chart below it. The run method sets up an office job, and the job calls
 * write with the document to fill. The order of the calls in write is the order on the page, and
 * each font or alignment setting is made just before the text it is meant for.
 */
#include "diary/documents/PhysicalFormDocument.h"

#include "diary/documents/DiaryHead.h"
#include "platform/office/WordDocument.h"

namespace diary {

QStringList PhysicalFormDocument::monthNames() {
    return {QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
            QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
            QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
            QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
}

void PhysicalFormDocument::write(office::WordDocument& document, const PhysicalFormValues& values) {
    DiaryHead::write(document, values.athlete, values.section);
    document.typeText(QStringLiteral("Физическая форма"));
    document.typeParagraphs(2);
    document.paragraph().alignment = office::Align::Left;
    document.font().setSize(12);
    document.typeText(QStringLiteral("Год: ") + values.year);
    document.typeParagraph();
    document.font().setSize(10);

    // Row 1 takes the headers and rows 2 to 13 the months, so month index i sits in row i + 2:
    // January, index 0, in row 2 and December, index 11, in row 13.
    office::WordTable& t = document.addTable(13, 5);
    t.setKeepWithHeading(true);
    t.setBorders(true);
    const double widths[] = {60, 60, 60, 90, 260};
    for (int c = 1; c <= 5; ++c)
        t.setColumnWidth(c, widths[c - 1]);
    const QColor shade = office::wordColor(DiaryHead::kHeaderShade);
    t.range(1, 1, 1, 5).setShading(shade).setAlignment(office::Align::Center);
    t.range(2, 2, 13, 3).setAlignment(office::Align::Center);
    t.range(1, 1, 13, 5).setVerticalAlignment(office::VerticalAlign::Center);
    const QStringList months = monthNames();
    for (int r = 2; r <= 13; ++r) {
        t.cell(r, 1).setShading(shade);
        t.cell(r, 1).setText(months.at(r - 2));
    }
    const char* const headers[] = {"Месяц", "Рост", "Вес", "Нормы ОФП", "Заметки"};
    for (int c = 1; c <= 5; ++c)
        t.cell(1, c).setText(QString::fromUtf8(headers[c - 1]));
    t.row(1).allowBreakAcrossPages = false;
    t.row(1).heading = true;
    for (int r = 2; r <= 13; ++r) {
        // Value v goes to column v + 2, because column 1 holds the month's name. Five columns
        // leave room for v from 0 to 3; a further value would need its own column, width and
        // header.
        const PhysicalForm::Month& m = values.months.at(static_cast<size_t>(r - 2));
        for (int v = 0; v < PhysicalForm::ValueCount; ++v)
            t.cell(r, v + 2).setText(m.at(static_cast<size_t>(v)));
    }
    document.typeParagraph();
    // The document fits a chart wider than the text to its line.
    if (!values.chart.isNull())
        document.insertPicture(values.chart);
}

core::OfficeJob::Result PhysicalFormDocument::run(const PhysicalFormValues& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Физическая форма");
    spec.waitBox = false;
    // The lambda holds a reference to the values, not a copy, so they must stay alive until the
    // job has finished with it.
    return core::OfficeJob(std::move(spec))
        .runWord([&values](office::WordDocument& document, core::OfficeJob&) { write(document, values); });
}

} // namespace diary
