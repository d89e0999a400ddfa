#include "ReportsFixture.h"

#include "reports/PersonalCard.h"
#include "reports/WordCard.h"
#include "support/OfficeFiles.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

using reports::PersonalCard;
using reports::WordCard;
using namespace reports_test;

namespace {

class PersonalCardTest : public ReportsFixture {
protected:
    // Three athletes: the first with a photo, grades and two competitions, the
    // second with a photo too small to show, the third with nothing.
    void addThree() {
        first = addGirl(QStringLiteral("Иванова Анна"), {{"GIRL_PHOTO", photoBitmap()},
                                                         {"GIRL_DOB", "2012-04-05"},
                                                         {"GIRL_IN", "3 от 01.09.2019"},
                                                         {"GIRL_GROUP", "Группа 1"},
                                                         {"GIRL_COACH", "Петрова Е.И."},
                                                         {"GIRL_1VZ", "20 от 10.05.2021"},
                                                         {"GIRL_KMS", "12 от 01.02.2020"},
                                                         {"GIRL_MS", "   "},
                                                         {"GIRL_SPRAVKA_N", "123"},
                                                         {"GIRL_NOTE", "Левша"}});
        addRow("EVENTS", {{"EVENT_PARENT", QString::number(first)},
                          {"EVENT_NAME", "Весенний кубок"},
                          {"EVENT_DATE", "05.03.2015"},
                          {"EVENT_TO", "2015-03-07"},
                          {"EVENT_V1", "Мяч"},
                          {"EVENT_BALL", "12.35"},
                          {"EVENT_RES", "2"},
                          {"EVENT_GROUP", "КМС"}});
        addRow("EVENTS", {{"EVENT_PARENT", QString::number(first)},
                          {"EVENT_NAME", "Зимнее первенство"},
                          {"EVENT_DATE", "2015-01-20"},
                          {"EVENT_TO", "2015-01-20"}});
        second = addGirl(QStringLiteral("Борисова Вера"), {{"GIRL_PHOTO", QByteArray(100, 'x')},
                                                           {"GIRL_SPRAVKA_DATE", "2025-01-01"},
                                                           {"GIRL_STRAH_N", "77"}});
        third = addGirl(QStringLiteral("Власова Галина"));
    }

    std::int64_t first = 0, second = 0, third = 0;
};

// Row 10 (grade) and row 22 (certificate) of the data table, and the date
// cell of the competitions table.
TEST(PersonalCardRules, GradeCertificateAndDateLines) {
    std::array<QString, 8> grades;
    EXPECT_EQ(PersonalCard::gradeLine(grades), QString());
    grades[1] = QStringLiteral("12 от 01.02.2020"); // КМС
    grades[2] = QStringLiteral("20 от 10.05.2021"); // I вз
    EXPECT_EQ(PersonalCard::gradeLine(grades), QStringLiteral("КМС, Приказ: 12 от 01.02.2020"));
    grades[0] = QStringLiteral("  ");
    EXPECT_EQ(PersonalCard::gradeLine(grades), QStringLiteral("КМС, Приказ: 12 от 01.02.2020"));
    std::array<QString, 8> lowest;
    lowest[7] = QStringLiteral("1 от 02.02.2022");
    EXPECT_EQ(PersonalCard::gradeLine(lowest), QStringLiteral("III юн, Приказ: 1 от 02.02.2022"));
    lowest[3] = QStringLiteral("5 от 03.03.2023");
    EXPECT_EQ(PersonalCard::gradeLine(lowest), QStringLiteral("II вз, Приказ: 5 от 03.03.2023"));

    EXPECT_EQ(PersonalCard::certificateLine({}, QStringLiteral("01.01.2025")), QString());
    EXPECT_EQ(PersonalCard::certificateLine(QStringLiteral("123"), {}), QStringLiteral("123 до "));
    EXPECT_EQ(PersonalCard::certificateLine(QStringLiteral("123"), QStringLiteral("01.01.2025")),
              QStringLiteral("123 до 01.01.2025"));

    EXPECT_EQ(PersonalCard::competitionDates(QStringLiteral("20.01.2015"), QStringLiteral("20.01.2015")),
              QStringLiteral("20.01.2015"));
    EXPECT_EQ(PersonalCard::competitionDates(QStringLiteral("05.03.2015"), QStringLiteral("07.03.2015")),
              QStringLiteral("05.03.2015-07.03.2015"));
    EXPECT_EQ(PersonalCard::competitionDates(QStringLiteral("05.03.2015"), {}),
              QStringLiteral("05.03.2015-"));
}

// Yes: a card per listed athlete in list order, a page break before the
// second and the third and none after the last.
TEST_F(PersonalCardTest, CardsOfAllAthletesOneToAPage) {
    addThree();
    select(2);
    answer(ui::Answer::Yes);
    const auto result = WordCard::run(input());
    ASSERT_EQ(result.outcome, core::OfficeJob::Outcome::HandedOver)
        << env.prompt.messages().join('|').toStdString();
    EXPECT_FALSE(state.OnlySel);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(
        env.prompt.asked[0].text,
        "Сформировать карточки для всех или только для Козлова Мария ? (Да-Для всех, Нет-Для Козлова Мария)");
    EXPECT_EQ(env.prompt.asked[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(env.prompt.asked[0].icon, ui::Icon::Question);
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Личная карточка.docx"));

    const auto doc = officefiles::readDocx(document());
    officefiles::keepForInspection(document(), QStringLiteral("cards.docx"));
    ASSERT_EQ(doc.tables().size(), 4u); // three data tables, one competitions table
    EXPECT_EQ(doc.mediaCount, 1);
    EXPECT_NEAR(doc.leftMargin, office::cm(1.5), 0.1);

    // Where each card begins: the club's line, after a page break but the first.
    std::vector<size_t> starts;
    int breaks = 0;
    for (size_t i = 0; i < doc.body.size(); ++i) {
        const auto& b = doc.body[i];
        if (b.isTable)
            continue;
        breaks += b.paragraph.pageBreak ? 1 : 0;
        if (b.paragraph.text == QStringLiteral("Спортивная школа «Велкора»"))
            starts.push_back(i);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(breaks, 2);
    for (size_t k = 1; k < starts.size(); ++k)
        EXPECT_TRUE(doc.body[starts[k] - 1].paragraph.pageBreak) << k;
    EXPECT_FALSE(doc.body.back().isTable);
    EXPECT_FALSE(doc.body.back().paragraph.pageBreak);

    // The first card: heading, photo alone in a centred paragraph, one empty
    // paragraph, the data table, the competitions by first day.
    const auto& head = doc.body[starts[0]].paragraph;
    EXPECT_EQ(head.alignment, QStringLiteral("center"));
    ASSERT_FALSE(head.runs.empty());
    EXPECT_TRUE(head.runs[0].bold);
    EXPECT_EQ(head.runs[0].font, QStringLiteral("Times New Roman"));
    EXPECT_EQ(head.runs[0].halfPoints, 32);
    EXPECT_EQ(doc.body[starts[0] + 1].paragraph.text, QStringLiteral("Иванова Анна"));
    const auto& photo = doc.body[starts[0] + 2].paragraph;
    EXPECT_EQ(photo.pictures, 1);
    EXPECT_EQ(photo.alignment, QStringLiteral("center"));
    EXPECT_EQ(doc.body[starts[0] + 3].paragraph.text, QString());
    ASSERT_TRUE(doc.body[starts[0] + 4].isTable);
    const auto& data = doc.body[starts[0] + 4].table;
    ASSERT_EQ(data.rows.size(), 23u);
    EXPECT_TRUE(data.borders);
    EXPECT_NEAR(data.grid.at(0), 200, 0.1);
    EXPECT_NEAR(data.grid.at(1), 332, 0.1);
    const QList<std::pair<int, QString>> values = {{1, "Художественная гимнастика"},
                                                   {2, "05.04.2012"},
                                                   {3, "3 от 01.09.2019"},
                                                   {7, "Группа 1"},
                                                   {9, "Петрова Е.И."},
                                                   {10, "КМС, Приказ: 12 от 01.02.2020"},
                                                   {22, "123 до "},
                                                   {23, "Левша"}};
    for (const auto& [row, text] : values)
        EXPECT_EQ(data.cell(row, 2).text(), text) << row;
    EXPECT_EQ(data.cell(10, 1).text(), QStringLiteral("Разряд:"));
    EXPECT_EQ(data.cell(22, 1).text(), QStringLiteral("Медицинская справка:"));
    EXPECT_EQ(data.cell(1, 1).paragraphs[0].runs.at(0).halfPoints, 28);
    EXPECT_FALSE(data.cell(1, 1).paragraphs[0].runs.at(0).bold);
    EXPECT_EQ(doc.body[starts[0] + 5].paragraph.text, QString());
    EXPECT_EQ(doc.body[starts[0] + 6].paragraph.text, QStringLiteral("Участие в соревнованиях:"));
    ASSERT_TRUE(doc.body[starts[0] + 7].isTable);
    const auto& events = doc.body[starts[0] + 7].table;
    ASSERT_EQ(events.rows.size(), 3u);
    EXPECT_TRUE(events.rows[0].heading);
    EXPECT_TRUE(events.rows[0].cantSplit);
    EXPECT_NEAR(events.rows[0].height, 20, 0.1);
    EXPECT_EQ(events.cell(1, 3).text(), QStringLiteral("Соревнование"));
    EXPECT_EQ(events.cell(1, 7).fill, QStringLiteral("BFBFBF"));
    EXPECT_EQ(events.cell(1, 1).paragraphs[0].alignment, QStringLiteral("center"));
    EXPECT_EQ(events.cell(1, 1).verticalAlignment, QStringLiteral("center"));
    // The dates of a competition of several days keep to one line, with
    // width from the others.
    EXPECT_GT(events.grid.at(1), 60);
    // January before March: the order follows the date, not the text.
    EXPECT_EQ(events.cell(2, 1).text(), QStringLiteral("1"));
    EXPECT_EQ(events.cell(2, 2).text(), QStringLiteral("20.01.2015"));
    EXPECT_EQ(events.cell(2, 3).text(), QStringLiteral("Зимнее первенство"));
    EXPECT_EQ(events.cell(3, 2).text(), QStringLiteral("05.03.2015-07.03.2015"));
    EXPECT_EQ(events.cell(3, 8).text(), QStringLiteral("12.35"));
    EXPECT_EQ(events.cell(3, 10).text(), QStringLiteral("КМС"));
    EXPECT_NE(events.cell(3, 3).paragraphs[0].alignment, QStringLiteral("center"));
    EXPECT_EQ(events.cell(3, 4).paragraphs[0].alignment, QStringLiteral("center"));
    EXPECT_EQ(events.cell(3, 4).paragraphs[0].runs.at(0).halfPoints, 20);

    // The second card: no picture paragraph for a 100-byte photo, the empty
    // paragraph still there; no grade, so row 10 is empty, never the previous
    // card's line; a certificate date without its number shows nothing.
    EXPECT_EQ(doc.body[starts[1] + 1].paragraph.text, QStringLiteral("Борисова Вера"));
    EXPECT_EQ(doc.body[starts[1] + 2].paragraph.text, QString());
    EXPECT_EQ(doc.body[starts[1] + 2].paragraph.pictures, 0);
    ASSERT_TRUE(doc.body[starts[1] + 3].isTable);
    EXPECT_EQ(doc.body[starts[1] + 3].table.cell(10, 2).text(), QString());
    EXPECT_EQ(doc.body[starts[1] + 3].table.cell(22, 2).text(), QString());
    // Without competitions the line ends the card; the next card follows on
    // a new page.
    EXPECT_EQ(doc.body[starts[1] + 5].paragraph.text, QStringLiteral("Участие в соревнованиях:"));
    EXPECT_EQ(doc.body[starts[1] + 5].paragraph.alignment, QStringLiteral("left"));
    EXPECT_EQ(starts[2], starts[1] + 6);
    EXPECT_EQ(starts[1], starts[0] + 9);
    // The last card ends with that line too.
    EXPECT_EQ(doc.body.back().paragraph.text, QStringLiteral("Участие в соревнованиях:"));
}

// The photo goes into the card without passing the clipboard: what the user
// had copied is still there afterwards.
TEST_F(PersonalCardTest, ThePhotoLeavesTheClipboardAlone) {
    addThree();
    QGuiApplication::clipboard()->setText(QStringLiteral("скопировано пользователем"));
    answer(ui::Answer::Yes);
    ASSERT_EQ(WordCard::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(officefiles::readDocx(document()).mediaCount, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("скопировано пользователем"));
}

// No: the selected athlete's card alone; Cancel: nothing; an empty list: not
// even the question.
TEST_F(PersonalCardTest, TheQuestionChoosesTheSelectedAthleteOrNothing) {
    addThree();
    select(3);
    answer(ui::Answer::No);
    ASSERT_EQ(WordCard::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(state.OnlySel);
    const auto doc = officefiles::readDocx(document());
    EXPECT_EQ(doc.tables().size(), 1u);
    EXPECT_TRUE(doc.paragraphTexts().contains(QStringLiteral("Власова Галина")));
    EXPECT_FALSE(doc.paragraphTexts().contains(QStringLiteral("Иванова Анна")));
    for (const auto* p : doc.paragraphs())
        EXPECT_FALSE(p->pageBreak);

    answer(ui::Answer::Cancel);
    EXPECT_EQ(WordCard::run(input()).outcome, core::OfficeJob::Outcome::Cancelled);
    EXPECT_TRUE(state.OnlySel);
    EXPECT_EQ(env.shell.opened.size(), 1);

    list.clear();
    EXPECT_EQ(WordCard::run(input()).outcome, core::OfficeJob::Outcome::Skipped);
    EXPECT_EQ(env.prompt.asked.size(), 2);
}

// No while no athlete is selected, or a listed athlete that is gone: the
// general error message, and no document.
TEST_F(PersonalCardTest, AMissingAthleteEndsTheJobWithTheGeneralMessage) {
    addThree();
    select(0);
    answer(ui::Answer::No);
    EXPECT_EQ(WordCard::run(input()).outcome, core::OfficeJob::Outcome::Failed);
    EXPECT_EQ(env.prompt.last().text, QStringLiteral("Ошибка 91.Не выбран спортсмен в списке."));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);

    database.exec(QStringLiteral("DELETE FROM GIRLS WHERE ID = ?"), {second});
    answer(ui::Answer::Yes);
    EXPECT_EQ(WordCard::run(input()).outcome, core::OfficeJob::Outcome::Failed);
    EXPECT_TRUE(env.prompt.last().text.startsWith(QStringLiteral("Ошибка 3021.")));
    EXPECT_TRUE(env.shell.opened.isEmpty());
}

// Keys are text: "5" and "05" are two athletes with their own competitions.
TEST_F(PersonalCardTest, EachCardShowsOnlyTheCompetitionsOfItsOwnKey) {
    const auto a = addGirl(QStringLiteral("Иванова Анна"), {{"GIRL_KEY", "5"}});
    const auto b = addGirl(QStringLiteral("Петрова Ольга"), {{"GIRL_KEY", "05"}});
    addRow("EVENTS", {{"EVENT_PARENT", "5"}, {"EVENT_NAME", "Кубок пяти"}});
    addRow("EVENTS", {{"EVENT_PARENT", "05"}, {"EVENT_NAME", "Кубок ноль пяти"}});
    const auto cardOf = [this](std::int64_t id) {
        const auto girl = database.queryOne(QStringLiteral("SELECT * FROM GIRLS WHERE ID = ?"), {id});
        return PersonalCard::load(database, *girl);
    };
    const auto five = cardOf(a);
    const auto zeroFive = cardOf(b);
    ASSERT_EQ(five.competitions.size(), 1u);
    ASSERT_EQ(zeroFive.competitions.size(), 1u);
    EXPECT_EQ(five.competitions[0].name, QStringLiteral("Кубок пяти"));
    EXPECT_EQ(zeroFive.competitions[0].name, QStringLiteral("Кубок ноль пяти"));
    // Both dates missing: nothing in the date cell.
    EXPECT_EQ(PersonalCard::competitionDates(five.competitions[0].from, five.competitions[0].to), QString());
}

} // namespace
