/*
 * Writes the elements performed on one date into a Word document. run() describes the job and
 * hands write() to it as one step; write() types the heading lines from the cursor on, adds a
 * table sized from the row count, and then fills it cell by cell. The values are gathered by the
 * caller, so nothing is read from the page or the database here.
 */
#include "diary/elements/PerformedDocument.h"

#include "diary/elements/ElementWordLayout.h"
#include "platform/office/WordDocument.h"

namespace elements {

QString PerformedDocument::title(const QString& dateText) {
    return QStringLiteral("Исполнение элементов ") + dateText;
}

void PerformedDocument::write(office::WordDocument& document, const Values& values) {
    ElementWordLayout::openHead(document);
    document.typeText(values.athleteName);
    document.font().setSize(14);
    document.typeParagraph();
    document.font().bold = false;
    document.typeText(values.sectionName);
    document.typeParagraphs(2);
    document.typeText(title(values.dateText));
    document.typeParagraphs(2);
    // Alignment is set on the new, still empty paragraph, so the title above keeps the alignment
    // of the head.
    document.paragraph().alignment = office::Align::Left;

    document.font().setSize(12);
    document.typeText(QStringLiteral("Элементы"));
    document.font().setSize(10);
    // No element on the date: the header row alone.
    const int n = static_cast<int>(values.rows.size()) + 1;
    office::WordTable& t = document.addTable(n, 8);
    t.setKeepWithHeading(true);
    t.setBorders(true);
    const double widths[8] = {25, 60, 40, 80, 80, 80, 80, 90};
    for (int c = 1; c <= 8; ++c)
        t.setColumnWidth(c, widths[c - 1]);
    const QColor grey = office::wordColor(ElementWordLayout::kShading);
    t.range(1, 1, 1, 8).setShading(grey).setAlignment(office::Align::Center);
    for (int r = 2; r <= n; ++r)
        t.row(r).height = 90;
    // With no elements n is 1 and there is no row 2 for this range to start at.
    if (n > 1)
        t.range(2, 1, n, 8).setAlignment(office::Align::Center);
    t.range(1, 1, n, 8).setVerticalAlignment(office::VerticalAlign::Center);
    for (int r = 2; r <= n; ++r) {
        t.cell(r, 1).setShading(grey);
        t.cell(r, 1).setText(QString::number(r - 1));
    }
    const char* const heads[8] = {"№",       "Элемент",           "Баллы",   "Название", "Ошибки",
                                  "Причины", "Способ устранения", "Картинка"};
    for (int c = 1; c <= 8; ++c)
        t.cell(1, c).setText(QString::fromUtf8(heads[c - 1]));
    t.row(1).allowBreakAcrossPages = false;
    t.row(1).heading = true;
    // Row k of the values goes to table row k + 2: with two elements n is 3 and table rows 2 and 3
    // are filled.
    for (int k = 0; k + 1 < n; ++k) {
        const Row& row = values.rows[static_cast<size_t>(k)];
        if (!row.symbol.isNull())
            t.cell(k + 2, 2).setPicture(row.symbol);
        const QString texts[5] = {row.score, row.name, row.errors, row.reasons, row.remedy};
        // texts[0], the score, goes to column 3 and texts[4], the remedy, to column 7; the order
        // must follow heads.
        for (int c = 3; c <= 7; ++c)
            t.cell(k + 2, c).setText(texts[c - 3]);
        if (!row.picture.isNull())
            t.cell(k + 2, 8).setPicture(row.picture);
    }
}

core::OfficeJob::Result PerformedDocument::run(const Values& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = title(values.dateText);
    spec.waitBox = false;
    spec.retrySteps = true;
    return core::OfficeJob(std::move(spec))
        .runWord([&values](office::WordDocument& doc, core::OfficeJob& job) {
            job.step([&] { write(doc, values); });
        });
}

} // namespace elements
