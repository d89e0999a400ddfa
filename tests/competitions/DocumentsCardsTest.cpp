// The competition card and the result card in Word, read back from the .docx.
#include "DocumentsFixture.h"

#include "competitions/documents/CompetitionCard.h"
#include "competitions/documents/ResultCard.h"
#include "support/OfficeFiles.h"

#include <gtest/gtest.h>

using namespace competitions;
using officefiles::Docx;

namespace {

// GoogleTest builds a fresh object for each test, so the constructor seeds these entries anew
// every time. One athlete is entered twice in the same competition, so a result looked up by
// athlete alone would be ambiguous; the two cards' tests can tell whether the entry's own key was
// used.
class DocumentsCardsTest : public competitions_test::DocumentsFixture {
protected:
    DocumentsCardsTest() {
        event = competition("Кубок города", "2024-03-05", "2024-03-07", "1", "Городские", "Казань");
        anna = athlete("Абрамова Анна");
        vera = athlete("Белова Вера");
        // The kinds cover a name with a score, a name with an empty score and a score with an
        // empty name, while the fourth kind is not set at all. The card should turn them into
        // "Мяч" with (9.50), "Обруч" alone, and two empty cells.
        annaFirst = participation(event, anna,
                                  {{"EVENT_AGE_GROUP", "2013"},
                                   {"EVENT_GROUP", "Инд"},
                                   {"EVENT_V1", "Мяч"},
                                   {"EVENT_BALL_V1", "9.50"},
                                   {"EVENT_V2", "Обруч"},
                                   {"EVENT_BALL_V2", ""},
                                   {"EVENT_V3", ""},
                                   {"EVENT_BALL_V3", "7.25"},
                                   {"EVENT_BALL", "9.50"},
                                   {"EVENT_RES", "2"}});
        participation(event, vera, {{"EVENT_GROUP", "Груп"}, {"EVENT_BALL", "15"}, {"EVENT_RES", "1"}});
        // Differs from the first entry in group and place ("Пара", 5 against "Инд", 2), so a row
        // showing the wrong result is noticed at once.
        annaSecond = participation(event, anna, {{"EVENT_GROUP", "Пара"}, {"EVENT_RES", "5"}});
    }
    // Rows count from 1, as in t.cell(), hence the subtraction; at() throws on a row that does not
    // exist. A cell with several paragraphs comes back as one string with "\r" between them.
    static QStringList rowTexts(const officefiles::DocxTable& t, int row) {
        QStringList out;
        for (const auto& c : t.rows.at(static_cast<size_t>(row - 1)).cells)
            out << c.text();
        return out;
    }
    // Takes the paragraphs at indexes 0 to 8. The card's own content starts at index 9.
    static QStringList head(const Docx& d) { return d.paragraphTexts().mid(0, 9); }

    QString event, anna, vera, annaFirst, annaSecond;
};

TEST_F(DocumentsCardsTest, TheCompetitionCardListsEachEntryWithItsOwnResult) {
    auto list = stored(event);
    // An entry whose athlete has no result here gets no row: later rows move up.
    ParticipantRow stranger;
    // Placed between the first and second entries, so a skipped entry that still used up a number
    // or a row would show: Белова must get number 2 in table row 3, not number 3 in row 4.
    stranger.name = "Чужая Мария";
    stranger.girlKey = "777";
    list.insert(list.begin() + 1, stranger);
    // Fatal on purpose: without a document handed over there is nothing to read back below.
    ASSERT_EQ(CompetitionCard::run(jobsContext(), event, list).outcome, core::OfficeJob::Outcome::HandedOver);

    const Docx d = officefiles::readDocx(document());
    EXPECT_NEAR(d.leftMargin, 42.52, 0.05);
    EXPECT_EQ(head(d), (QStringList{"Спортивная школа «Велкора»", "", "Кубок города", "Гимнастика", "",
                                    "Дата соревнования: \t\tс 05.03.2024 по 07.03.2024",
                                    "Город: \t\t\t\tКазань", "Уровень: \t\t\t\tГородские", ""}));
    const auto paragraphs = d.paragraphs();
    // Sizes are in half-points, so 32 is 16 pt, 28 is 14 pt and 20 is 10 pt.
    EXPECT_EQ(paragraphs[0]->runs.front().halfPoints, 32);
    EXPECT_TRUE(paragraphs[0]->runs.front().bold);
    EXPECT_EQ(paragraphs[0]->alignment, "center");
    EXPECT_NEAR(paragraphs[0]->leftIndent, 7.09, 0.05);
    EXPECT_EQ(paragraphs[3]->runs.front().halfPoints, 28);
    EXPECT_FALSE(paragraphs[3]->runs.front().bold);
    EXPECT_EQ(paragraphs[5]->alignment, "left");
    EXPECT_EQ(paragraphs[9]->text, "Список участников:");

    const auto tables = d.tables();
    // Must hold before tables[0] is dereferenced.
    ASSERT_EQ(tables.size(), 1u);
    const auto& t = *tables[0];
    // Four list entries plus the header give five rows, although one entry fills none. Fatal
    // because the checks below read up to row 5.
    ASSERT_EQ(t.rows.size(), 5u) << "a row per entry of the list, and the header";
    EXPECT_EQ(rowTexts(t, 1), CompetitionCard::headers());
    EXPECT_EQ(t.cell(1, 5).fill, "BFBFBF");
    EXPECT_EQ(t.cell(1, 1).paragraphs[0].alignment, "center");
    // A heading row is repeated by Word on every page the table runs over, and cantSplit keeps a
    // row from breaking across pages.
    EXPECT_TRUE(t.rows[0].heading);
    EXPECT_TRUE(t.rows[0].cantSplit);
    EXPECT_NEAR(t.grid[0], 25, 0.01);
    EXPECT_NEAR(t.grid[1], 120, 0.01);
    EXPECT_NEAR(t.grid[4], t.grid[7], 0.01);
    // Columns 1 and 2 have fixed widths of 25 and 120, but the kinds keep an equal tenth of the
    // space between the margins: (595.28 - 85.04) / 10, about 51.02.
    EXPECT_NEAR(t.grid[4], (595.28 - 2 * 42.52) / 10, 0.1) << "the kinds keep the width the table gave them";
    // The kind's name, and its score below it in a second paragraph; a kind
    // without a score alone; a score without a kind not at all.
    EXPECT_EQ(rowTexts(t, 2), (QStringList{"1", "Абрамова Анна", "2013", "Инд", "Мяч\r(9.50)", "Обруч", "",
                                           "", "9.50", "2"}));
    // Confirms that the "\r" above stands for a real second paragraph.
    EXPECT_EQ(t.cell(2, 5).paragraphs.size(), 2u);
    EXPECT_EQ(rowTexts(t, 3), (QStringList{"2", "Белова Вера", "", "Груп", "", "", "", "", "15", "1"}));
    EXPECT_EQ(rowTexts(t, 4), (QStringList{"3", "Абрамова Анна", "", "Пара", "", "", "", "", "", "5"}))
        << "the athlete's second entry shows its own result";
    // The table was sized for the whole list, so the skipped entry leaves its ten blank cells at
    // the bottom.
    EXPECT_EQ(rowTexts(t, 5), QStringList(10, QString()));
    EXPECT_EQ(t.cell(2, 2).paragraphs[0].alignment, "left");
    EXPECT_EQ(t.cell(2, 3).paragraphs[0].alignment, "center");
    EXPECT_EQ(t.cell(3, 10).verticalAlignment, "center");
    EXPECT_EQ(t.cell(2, 2).paragraphs[0].runs.front().halfPoints, 20);
}

// Dates are set against storage order: the entry stored first moves to 6 March and the second to 5
// March. Taking the first stored record would show "Инд"; taking the earliest day shows "Пара".
TEST_F(DocumentsCardsTest, AnEntryWithoutItsOwnKeyTakesTheAthletesEarliestResult) {
    // A second competition day stored first: the earlier day wins.
    database.exec("UPDATE EVENTS SET EVENT_DATE = '2024-03-06' WHERE EVENT_KEY = ?", {annaFirst});
    database.exec("UPDATE EVENTS SET EVENT_DATE = '2024-03-05' WHERE EVENT_KEY = ?", {annaSecond});
    // Only the name and the athlete's key are filled in, so the result has to be found through
    // girlKey.
    ParticipantRow entry;
    entry.name = "Абрамова Анна";
    entry.girlKey = anna;
    ASSERT_EQ(CompetitionCard::run(jobsContext(), event, {entry}).outcome,
              core::OfficeJob::Outcome::HandedOver);
    const Docx d = officefiles::readDocx(document());
    // Index 3 is the fourth column, the group, which differs between the two entries.
    EXPECT_EQ(rowTexts(*d.tables().at(0), 2)[3], "Пара");
}

TEST_F(DocumentsCardsTest, AOneDayCompetitionShowsOneDateAndAMissingOneIsReported) {
    // With equal start and end dates the line drops the "с ... по ..." form and prints the date
    // once.
    database.exec("UPDATE EVENTS_HEADER SET EVENTS_H_DATE_TO = EVENTS_H_DATE_FROM");
    ASSERT_EQ(CompetitionCard::run(jobsContext(), event, {}).outcome, core::OfficeJob::Outcome::HandedOver);
    const Docx d = officefiles::readDocx(document());
    EXPECT_EQ(d.paragraphTexts().at(5), "Дата соревнования: \t\t05.03.2024");
    EXPECT_EQ(d.tables().at(0)->rows.size(), 1u) << "no participants: the header row alone";

    // The list is a full one here, so the failure comes from the unknown competition key and not
    // from a lack of participants.
    EXPECT_EQ(CompetitionCard::run(jobsContext(), "404", stored(event)).outcome,
              core::OfficeJob::Outcome::Failed);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 3021.")) << env.prompt.last().text.toStdString();
    // The one opened document belongs to the successful run above; the failed run must not add
    // another.
    EXPECT_EQ(env.shell.opened.size(), 1);
}

// The card is built from the passed values alone. Date, level and score differ from the seeded
// competition, so anything read from the database instead would show up in the text.
TEST_F(DocumentsCardsTest, TheResultCardShowsTheBoxesAsTheyStand) {
    ResultCardValues v;
    // The order is positional: the fourth and fifth items are the first and last day, and being
    // equal they print as one date.
    v.head = {"Спортивная школа «Велкора»",
              "Кубок города",
              "Гимнастика",
              "01.03.2024",
              "01.03.2024",
              "Казань",
              "Областные"};
    v.athlete = "Абрамова Анна";
    v.type = "Инд";
    v.group = "2013";
    v.subgroup = "B";
    v.grade = "КМС";
    v.ball = "18.35";
    v.place = "1";
    // Kinds, scores and notes are matched by index: index 0 of each makes table row 2, index 3
    // makes row 5.
    v.kinds = {"Мяч", "Обруч", "", ""};
    v.scores = {"9.5", "8.85", "", ""};
    v.notes = {"шаг", "", "", ""};
    ASSERT_EQ(ResultCard::run(v).outcome, core::OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    const Docx d = officefiles::readDocx(document());
    const QStringList texts = d.paragraphTexts();
    EXPECT_EQ(texts.mid(0, 9), (QStringList{"Спортивная школа «Велкора»", "", "Кубок города", "Гимнастика",
                                            "", "Дата соревнования: \t\t01.03.2024", "Город: \t\t\t\tКазань",
                                            "Уровень: \t\t\t\tОбластные", ""}));
    // Eleven paragraphs, indexes 9 to 19, from the athlete's name to the title above the table.
    // The number of tabs varies with the label's length to line the values up.
    EXPECT_EQ(texts.mid(9, 11),
              (QStringList{"Абрамова Анна", "", "Тип выступления:\t\tИнд", "Группа:\t\t\t\t2013",
                           "Подгруппа:\t\t\tB", "Выступает по разряду:\tКМС", "", "Баллы:\t\t\t\t18.35",
                           "Место:\t\t\t\t1", "", "Результаты по видам:"}));
    const auto paragraphs = d.paragraphs();
    EXPECT_EQ(paragraphs[9]->alignment, "center");
    EXPECT_EQ(paragraphs[9]->runs.front().halfPoints, 32);
    EXPECT_TRUE(paragraphs[9]->runs.front().bold);
    EXPECT_EQ(paragraphs[11]->alignment, "left");
    EXPECT_EQ(paragraphs[11]->runs.front().halfPoints, 28);

    const auto& t = *d.tables().at(0);
    // Exact comparison works here because the widths are whole numbers, unlike the computed ones
    // in the competition card.
    EXPECT_EQ(t.grid, (std::vector<double>{100, 40, 380}));
    // Unlike skipped entries of a list, empty kinds keep their places: a header and four rows
    // whatever is filled in.
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(rowTexts(t, 1), (QStringList{"Вид", "Баллы", "Замечания"}));
    EXPECT_EQ(t.cell(1, 3).fill, "BFBFBF");
    EXPECT_EQ(rowTexts(t, 2), (QStringList{"Мяч", "9.5", "шаг"}));
    EXPECT_EQ(rowTexts(t, 3), (QStringList{"Обруч", "8.85", ""}));
    EXPECT_EQ(rowTexts(t, 5), (QStringList{"", "", ""}));
    EXPECT_EQ(t.cell(2, 1).paragraphs[0].alignment, "left");
    EXPECT_EQ(t.cell(2, 2).paragraphs[0].alignment, "center");
    EXPECT_EQ(t.cell(2, 3).paragraphs[0].alignment, "left");
    EXPECT_EQ(t.cell(5, 2).verticalAlignment, "center");
    EXPECT_EQ(t.cell(2, 1).paragraphs[0].runs.front().halfPoints, 20);
}

} // namespace
