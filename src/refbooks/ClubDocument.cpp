/*
 * Lays out the club card in a Word document from top to bottom, then runs that layout as an Office
 * job. build works through references to the document's current font and paragraph format,
 * changing them between pieces of typed text, so the order of its statements is the order and look
 * of the page. make wraps build in a single job step.
 */
#include "refbooks/ClubDocument.h"

#include "core/OfficeJob.h"
#include "platform/office/Picture.h"
#include "platform/office/WordDocument.h"
#include "refbooks/RefBookText.h"

namespace refbooks {

void ClubDocument::build(office::WordDocument& document, const Inputs& in) {
    const auto& t = in.texts;
    office::ParagraphFormat& first = document.paragraph();
    first.leftIndent = office::cm(0.25);
    first.spaceBeforeAuto = false;
    first.spaceAfterAuto = false;
    document.pageSetup().leftMargin = office::cm(1.5);

    // The logo goes in directly, the user's clipboard left alone: at its own
    // size, or smaller in its proportions to fit the text's width and a third
    // of the page's height, so that a tall logo leaves the card's text room
    // on the first page.
    if (!in.logo.isNull()) {
        const office::Picture logo = office::Picture::fromImage(in.logo);
        const office::PageSetup& page = document.pageSetup();
        document.paragraph().alignment = office::Align::Center;
        // The height limit is a third of the page, the width limit the text area, which already
        // reflects the left margin set above.
        document.insertPicture(
            logo, office::sizeWithin(logo.naturalSize(), QSizeF(page.textWidth(), page.pageHeight() / 3)));
        document.typeParagraph();
    }

    office::CharFormat& font = document.font();
    font.name = QStringLiteral("Times New Roman");
    font.bold = true;
    font.setSize(16);
    document.paragraph().alignment = office::Align::Center;
    document.typeText(t[0]);
    document.typeParagraph();
    document.typeText(t[1]);
    document.typeParagraph();

    office::ParagraphFormat& body = document.paragraph();
    // The title's spacing and centring are undone before the table and the note are typed.
    body.spaceBefore = 0;
    body.spaceAfter = 0;
    body.spaceBeforeAuto = false;
    font.setSize(14);
    font.bold = false;
    body.alignment = office::Align::Left;

    office::WordTable& table = document.addTable(6, 2);
    table.setBorders(false);
    table.setColumnWidth(1, 160);
    table.setColumnWidth(2, 390);
    // The number is the index into the card's texts. A value of -1 leaves the right cell alone in
    // the loop, as the web site is filled in below as a link.
    const std::pair<const char*, int> rows[] = {{"Юридический адрес:", 2},  {"Фактический адрес:", 3},
                                                {"Контактный телефон:", 4}, {"Email:", 5},
                                                {"Сайт Клуба:", -1},        {"Генеральный директор:", 9}};
    // Cells are counted from 1, so the site is row 5 and the director row 6; a new or moved label
    // must change those two numbers and the table's row count as well.
    int row = 1;
    for (const auto& [label, box] : rows) {
        table.cell(row, 1).setText(QString::fromUtf8(label));
        if (box >= 0)
            table.cell(row, 2).setText(t[static_cast<size_t>(box)]);
        ++row;
    }
    // The director's name is not broken over two lines.
    table.cell(6, 2).setKeepLinesWhole(true);
    const QString& site = t[6];
    // A site of nothing but spaces gets no link, and its cell stays empty beside the label.
    if (!trimSpaces(site).isEmpty())
        table.cell(5, 2).setHyperlink(site, site);

    document.typeParagraph();
    font.underline = office::Underline::Single;
    document.typeText(QStringLiteral("О Клубе:"));
    // Underlining is switched off before the paragraph ends, so that it covers the heading and not
    // the note.
    font.underline = office::Underline::None;
    document.typeParagraph();
    document.typeText(t[7]);
}

void ClubDocument::make(const Inputs& in) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("О Клубе");
    spec.waitBox = false;
    spec.retrySteps = false;
    core::OfficeJob job(spec);
    // Both lambdas hold the inputs by reference, so they must stay alive until the job has run.
    job.runWord(
        [&in](office::WordDocument& document, core::OfficeJob& j) { j.step([&] { build(document, in); }); });
}

} // namespace refbooks
