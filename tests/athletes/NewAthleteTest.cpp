/*
 * Tests saving one athlete typed in by hand: the key made from the row's ID, the test for
 * duplicates, the values stored and the checks on the input. Each test that needs a database makes
 * a fixture of its own. Faults and duplicates are asked about by calls separate from save, which
 * returns the new row's ID, and the stored fields are then read back by that ID.
 */
#include "RegisterFixture.h"

#include "athletes/AthleteKey.h"
#include "athletes/AthleteListQuery.h"
#include "athletes/NewAthlete.h"

#include <gtest/gtest.h>

using athletes::AthleteKey;
using athletes::NewAthlete;
using athletes::test::RegisterFixture;

namespace {

// Input without faults. The grade "б/р" does not expire and is stored with 2099-12-31, so tests
// that are not about grades can leave both alone.
NewAthlete typed(const QString& name, const QDate& dob) {
    NewAthlete a;
    a.name = name;
    a.dob = dob;
    a.grade = "б/р";
    a.gradeDate = QDate(2099, 12, 31);
    a.certificateDate = QDate(2024, 3, 15);
    a.insuranceDate = QDate(2024, 3, 15);
    return a;
}

} // namespace

TEST(AthleteKey, ZerosGoInFrontWhileTheKeyIsTaken) {
    RegisterFixture f;
    f.addAthlete("Первая", {{"GIRL_KEY", "57"}});
    f.addAthlete("Вторая", {{"GIRL_KEY", "057"}});
    // SQLite gives an AUTOINCREMENT table the next ID after seq when no row has a higher one, so
    // the athlete saved below gets 57.
    f.database.exec("UPDATE sqlite_sequence SET seq = 56 WHERE name = 'GIRLS'");

    const auto id = typed("Третья", QDate(2015, 1, 1)).save(f.database, "1");
    ASSERT_EQ(id, 57);
    // "57" is held and so is "057"; zeros are added until a text is free.
    EXPECT_EQ(f.field(id, "GIRL_KEY"), "0057");

    // Keys are whole texts: a free ID is its own key, and "0058" held does not take "58".
    EXPECT_EQ(AthleteKey::forNewRow(f.database, 58), "58");
    f.addAthlete("Четвёртая", {{"GIRL_KEY", "0058"}});
    EXPECT_EQ(AthleteKey::forNewRow(f.database, 58), "58");
}

TEST(NewAthlete, DuplicateTestAndItsMessage) {
    RegisterFixture f;
    f.addAthlete("Иванова Анна Петровна", {{"GIRL_DOB", "2015-01-01"}});
    f.addAthlete("Сидорова Ольга", {{"GIRL_DOB", "2014-05-05"}}, "2");

    // The name is compared without regard to case, Cyrillic included, which SQLite's built-in
    // lower() and LIKE do not manage by themselves. Birth date and section have to be the same.
    EXPECT_TRUE(typed("иванова АННА петровна", QDate(2015, 1, 1)).isDuplicate(f.database, "1"));
    EXPECT_FALSE(typed("Иванова Анна Петровна", QDate(2015, 1, 2)).isDuplicate(f.database, "1"));
    EXPECT_FALSE(typed("Сидорова Ольга", QDate(2014, 5, 5)).isDuplicate(f.database, "1"))
        << "another section";
    // Compared as values: pattern characters match nothing else.
    EXPECT_FALSE(typed("Иванова%", QDate(2015, 1, 1)).isDuplicate(f.database, "1"));
    // In a LIKE pattern the underscore would stand for the last letter and match "Петровна".
    EXPECT_FALSE(typed("Иванова Анна Петровн_", QDate(2015, 1, 1)).isDuplicate(f.database, "1"));

    // The message quotes the name as typed, not as stored.
    EXPECT_EQ(typed("иванова анна петровна", QDate(2015, 1, 1)).duplicateMessage("Художественная гимнастика"),
              "Спортспен \"иванова анна петровна\", д/р: 01.01.2015 уже есть в секции  \"Художественная "
              "гимнастика\"!");
}

TEST(NewAthlete, SaveWritesTheRowInactiveWithItsKey) {
    RegisterFixture f;
    // The spaces around the name are kept: save stores the text as typed.
    NewAthlete a = typed("  Петрова Мария  ", QDate(2016, 1, 1));
    a.group = "Младшая";
    a.coach = "Орлова";
    a.base = "Зал 1";
    a.texts["GIRL_ADDRESS"] = "ул. Ленина, 1";
    a.texts["GIRL_NOTE"] = "строка 1\nстрока 2";
    a.texts["GIRL_SPRAVKA_N"] = "77";
    const auto id = a.save(f.database, "1");

    EXPECT_EQ(f.field(id, "GIRL_NAME"), "  Петрова Мария  ");
    EXPECT_EQ(f.value(id, "GIRL_EXIST").toInt(), 0);
    EXPECT_EQ(f.field(id, "GIRL_SECTION"), "1");
    EXPECT_EQ(f.field(id, "GIRL_KEY"), QString::number(id));
    EXPECT_EQ(f.field(id, "GIRL_DOB"), "2016-01-01");
    EXPECT_EQ(f.field(id, "GIRL_GROUP"), "Младшая");
    EXPECT_EQ(f.field(id, "GIRL_GRADE"), "б/р");
    EXPECT_EQ(f.field(id, "GIRL_GDADE_DATE"), "2099-12-31");
    EXPECT_EQ(f.field(id, "GIRL_NOTE"), "строка 1\nстрока 2");
    EXPECT_EQ(f.field(id, "GIRL_SPRAVKA_N"), "77");
    // The date comes from certificateDate, while the number beside it comes from texts.
    EXPECT_EQ(f.field(id, "GIRL_SPRAVKA_DATE"), "2024-03-15");
    EXPECT_FALSE(f.value(id, "GIRL_PASS").isNull()) << "typed texts are stored, empty ones as \"\"";
    EXPECT_TRUE(f.value(id, "GIRL_IN").isNull()) << "order results stay empty";
}

// No grade and "б/р" have nothing to expire: the window's date (today, by
// default) is not stored for them, so the grade-expiry filter passes them by.
TEST(NewAthlete, WithoutAGradeNothingExpires) {
    RegisterFixture f;
    struct Case {
        const char* grade;
        const char* stored;
        bool expiring;
    };
    // The filter finds grades that run out by 1 April 2024: 15 March falls within that, 2099-12-31
    // does not.
    athletes::FilterCriteria expiring;
    expiring.gradeUntil = QDate(2024, 4, 1);
    for (const Case& c : {Case{"", "2099-12-31", false}, Case{"б/р", "2099-12-31", false},
                          Case{"I юн", "2024-03-15", true}}) {
        SCOPED_TRACE(c.grade);
        // Leaves one athlete per round, so the size of the list below speaks for this case alone.
        f.database.exec("DELETE FROM GIRLS");
        NewAthlete a = typed("Новая", QDate(2016, 1, 1));
        a.grade = QString::fromUtf8(c.grade);
        a.gradeDate = QDate(2024, 3, 15); // what the window offers by default
        const auto id = a.save(f.database, "1");
        EXPECT_EQ(f.field(id, "GIRL_GDADE_DATE"), c.stored);
        EXPECT_EQ(athletes::AthleteListQuery::run(f.database, expiring, "1", 0).size(), c.expiring ? 1u : 0u);
    }
}

// The key depends on the ID, which is known once the row is in, so save inserts first and then
// updates GIRL_KEY. The trigger lets the insert pass and breaks the update; without a common
// transaction the count below would be 1.
TEST(NewAthlete, RowAndKeyAreOneTransaction) {
    RegisterFixture f;
    // A key that cannot be written makes the whole save fail and leaves no row behind.
    f.database.execScript("CREATE TRIGGER no_keys BEFORE UPDATE OF GIRL_KEY ON GIRLS "
                          "BEGIN SELECT RAISE(ABORT, 'key refused'); END;");
    EXPECT_THROW(typed("Без ключа", QDate(2015, 1, 1)).save(f.database, "1"), db::Error);
    EXPECT_EQ(f.database.scalar("SELECT count(*) FROM GIRLS").toInt(), 0);
}

// No fixture is needed, as these checks look at the typed fields alone.
TEST(NewAthlete, FaultsAreFoundBeforeAnythingIsWritten) {
    NewAthlete a = typed("Иванова", QDate(2015, 1, 1));
    EXPECT_TRUE(a.fault().isEmpty());
    EXPECT_TRUE(typed("   ", QDate(2015, 1, 1)).nameMissing());
    EXPECT_EQ(NewAthlete::nameMissingMessage(), "Не указано имя спортсмена!");

    // The limit is 255 characters: 256 are refused with the field's label in the message, 255
    // pass.
    a.texts["GIRL_TEL1"] = QString(256, u'1');
    EXPECT_TRUE(a.fault().contains("\"Телефон\"")) << a.fault().toStdString();
    a.texts["GIRL_TEL1"] = QString(255, u'1');
    EXPECT_TRUE(a.fault().isEmpty());

    // The phone is back within its limit, so the fault reported now is the date's; a null date is
    // not accepted.
    a.dob = QDate();
    EXPECT_TRUE(a.fault().contains("\"Дата рождения\"")) << a.fault().toStdString();
}
