// The participants list for the Ferrandol program in Excel, read back.
#include "DocumentsFixture.h"

#include "competitions/documents/FerrandolList.h"
#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"

#include <gtest/gtest.h>

using namespace competitions;

namespace {

// Four participations go in and three rows must come out; the keys are chosen so that a wrong
// match to an athlete would show up as a wrong name or birth year.
class DocumentsFerrandolTest : public competitions_test::DocumentsFixture {
protected:
    DocumentsFerrandolTest() {
        database.exec("UPDATE CLUB SET CLUB_CITY = 'Казань'");
        event = competition("Кубок города", "2024-03-05");
        const QString anna =
            athlete("Абрамова Анна",
                    {{"GIRL_DOB", "2009-03-05"}, {"GIRL_GRADE", "КМС"}, {"GIRL_COACH", "Петрова П.П."}});
        const QString vera = athlete("Белова Вера");
        // Дина takes no part. She is here so that a numeric comparison of keys, where "012" equals
        // 12, would put her name and 2012 in the last row instead of Нулевая Нина and 2010.
        athlete("Двенадцатая Дина", {{"GIRL_KEY", "12"}, {"GIRL_DOB", "2012-01-01"}});
        const QString zero = athlete("Нулевая Нина", {{"GIRL_KEY", "012"}, {"GIRL_DOB", "2010-02-02"}});
        // The order of these four calls is the order of the expected rows: Белова comes before
        // Абрамова, so sorting by name would fail the test.
        participation(event, vera, {{"EVENT_SUB_GROUP", "B"}});
        participation(event, "999"); // the athlete was deleted
        participation(event, anna, {{"EVENT_SUB_GROUP", "A"}});
        participation(event, zero);
    }
    // Reads one row of the first sheet as text, the seven columns of the header; rows and columns
    // count from 1, the sheet from 0. The file is the one handed over last, so a run must come
    // first.
    QStringList row(int r) const {
        const auto book = office::WorkbookReader::open(document());
        QStringList out;
        for (int c = 1; c <= 7; ++c)
            out << book.cell(0, r, c).toText();
        return out;
    }

    QString event;
};

TEST_F(DocumentsFerrandolTest, AGreyHeaderAndABorderedRowPerParticipantInListOrder) {
    ASSERT_EQ(FerrandolList::run(database, state.ClubName, stored(event), ui::Icon::Critical).outcome,
              core::OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_TRUE(document().endsWith(".xlsx"));
    EXPECT_EQ(row(1), (QStringList{"ФИО", "Год", "Город", "Клуб", "Тренер", "Разряд", "Подгруппа"}));
    EXPECT_EQ(row(2), (QStringList{"Белова Вера", "", "Казань", "Велкора", "", "", "B"}));
    // The deleted athlete is left out; "012" is not "12".
    EXPECT_EQ(row(3),
              (QStringList{"Абрамова Анна", "2009", "Казань", "Велкора", "Петрова П.П.", "КМС", "A"}));
    EXPECT_EQ(row(4), (QStringList{"Нулевая Нина", "2010", "Казань", "Велкора", "", "", ""}));
    // The header and three participants make 4: the skipped entry leaves no blank row behind.
    EXPECT_EQ(office::WorkbookReader::open(document()).rowCount(0), 4);

    const auto header = officefiles::xlsxStyle(document(), "A1");
    EXPECT_EQ(header.fill, "FFD9D9D9");
    EXPECT_EQ(header.borders, "LRTB");
    EXPECT_EQ(header.horizontal, "center");
    EXPECT_FALSE(header.bold);
    const auto name = officefiles::xlsxStyle(document(), "A2");
    EXPECT_EQ(name.borders, "LRTB");
    EXPECT_EQ(name.horizontal, "");
    EXPECT_EQ(name.fill, "");
    // B2, E2 and F2 are the year, coach and grade Белова lacks; G4 is the missing subgroup of
    // Нулевая.
    for (const char* cell : {"B2", "E2", "F2", "G4"}) {
        const auto s = officefiles::xlsxStyle(document(), cell);
        EXPECT_EQ(s.borders, "LRTB") << cell << ": an empty cell keeps its borders";
        EXPECT_EQ(s.horizontal, "center") << cell;
    }
    // The type is checked on its own because row() compares only what toText() gives.
    EXPECT_EQ(office::WorkbookReader::open(document()).cell(0, 3, 2).type, office::CellValue::Type::Text)
        << "the year is written as text";
}

TEST_F(DocumentsFerrandolTest, ACityNotStoredLeavesItsColumnEmpty) {
    // NULL, not an empty string, is what the city is read from here; the club comes from the
    // argument and must stay in its own column.
    database.exec("UPDATE CLUB SET CLUB_CITY = NULL");
    ASSERT_EQ(FerrandolList::run(database, state.ClubName, stored(event), ui::Icon::Critical).outcome,
              core::OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(row(2)[2], "");
    EXPECT_EQ(row(2)[3], "Велкора");
}

TEST_F(DocumentsFerrandolTest, AnEmptyListOnlyShowsTheMessageWithTheWindowsIcon) {
    // Two icons are tried to show that the message takes the caller's icon and not a fixed one.
    for (const ui::Icon icon : {ui::Icon::Critical, ui::Icon::Warning}) {
        EXPECT_EQ(FerrandolList::run(database, state.ClubName, {}, icon).outcome,
                  core::OfficeJob::Outcome::Skipped);
        EXPECT_EQ(env.prompt.last().text, "Не заполнен список участников!");
        EXPECT_EQ(env.prompt.last().icon, icon);
    }
    EXPECT_TRUE(env.shell.opened.isEmpty());
}

} // namespace
