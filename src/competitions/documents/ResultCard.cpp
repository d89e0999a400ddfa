/*
 * Writes one athlete's result as a Word document from values gathered beforehand, so nothing is
 * read from the database here. The text is typed from top to bottom: the shared card head, the
 * athlete's name, six labelled lines, then a table of the four kinds. Font and paragraph settings
 * act on what is typed next, so their place between the typing calls matters.
 */
#include "competitions/documents/ResultCard.h"

#include "competitions/documents/CompetitionCard.h"
#include "platform/office/WordDocument.h"

namespace competitions {

void ResultCard::write(office::WordDocument& document, const ResultCardValues& card) {
    CardHead::write(document, card.head);
    office::CharFormat& font = document.font();
    font.setSize(16);
    font.bold = true;
    document.paragraph().alignment = office::Align::Center;
    document.typeText(card.athlete);
    font.setSize(14);
    font.bold = false;
    document.typeParagraphs(2);
    // Set after the paragraph breaks, so the name stays centred and the lines from here on start
    // at the left.
    document.paragraph().alignment = office::Align::Left;

    // Longer labels get fewer tabs so that the values line up: "Группа:" takes four, "Выступает по
    // разряду:" one. Two marks instead of one leave a blank line after the entry. The value member
    // refers to the card's own string, so nothing is copied.
    const struct {
        const char* label;
        int tabs;
        const QString& value;
        int marks;
    } lines[] = {{"Тип выступления:", 2, card.type, 1}, {"Группа:", 4, card.group, 1},
                 {"Подгруппа:", 3, card.subgroup, 1},   {"Выступает по разряду:", 1, card.grade, 2},
                 {"Баллы:", 4, card.ball, 1},           {"Место:", 4, card.place, 2}};
    for (const auto& line : lines) {
        document.typeText(QString::fromUtf8(line.label) + QString(line.tabs, u'\t') + line.value);
        document.typeParagraphs(line.marks);
    }

    document.typeText(QStringLiteral("Результаты по видам:"));
    document.typeParagraph();
    font.setSize(10);

    // One title row and one row for each of the four kinds.
    office::WordTable& t = document.addTable(5, 3);
    t.setKeepWithHeading(true);
    t.setBorders(true);
    t.row(1).height = 20;
    t.setColumnWidth(1, 100);
    t.setColumnWidth(2, 40);
    t.setColumnWidth(3, 380);
    // Uses the competition card's shade, so a change there changes this table too.
    t.range(1, 1, 1, 3)
        .setShading(office::wordColor(CompetitionCard::kHeaderShade))
        .setAlignment(office::Align::Center);
    t.range(2, 1, 5, 1).setAlignment(office::Align::Left);
    t.range(2, 2, 5, 2).setAlignment(office::Align::Center);
    t.range(2, 3, 5, 3).setAlignment(office::Align::Left);
    t.range(1, 1, 5, 3).setVerticalAlignment(office::VerticalAlign::Center);
    t.cell(1, 1).setText(QStringLiteral("Вид"));
    t.cell(1, 2).setText(QStringLiteral("Баллы"));
    t.cell(1, 3).setText(QStringLiteral("Замечания"));
    // Long remarks may carry the table onto a second page: its titles go along.
    t.row(1).heading = true;
    // Kind 0 goes to table row 2 and kind 3 to row 5, below the titles. A kind left blank still
    // keeps its row.
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<size_t>(k);
        t.cell(k + 2, 1).setText(card.kinds[i]);
        t.cell(k + 2, 2).setText(card.scores[i]);
        t.cell(k + 2, 3).setText(card.notes[i]);
    }
}

core::OfficeJob::Result ResultCard::run(const ResultCardValues& card) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Карточка результата");
    spec.waitBox = false;
    spec.retrySteps = false;
    // The card is captured by reference, so it must stay alive until the job has written it.
    return core::OfficeJob(std::move(spec))
        .runWord([&card](office::WordDocument& document, core::OfficeJob&) { write(document, card); });
}

} // namespace competitions
