/*
 * Checks how an athlete row becomes a card, how an edited card goes back to the row, and which
 * edits are refused. The two storage tests each open their own RegisterFixture, add one athlete
 * and pass its row id to load or save; stored columns are then read straight from the database,
 * not through the card. The validation test needs no database: it changes a single Edits value
 * step by step, so every expectation there depends on what the lines before it have set.
 */
#include "RegisterFixture.h"

#include "athletes/AthleteCard.h"
#include "athletes/CardValidation.h"

#include <gtest/gtest.h>

using athletes::AthleteCard;
using athletes::CardValidation;
using athletes::test::RegisterFixture;

namespace {

// Turns a loaded card into edits that can be saved. A card's date may be missing, so each one gets
// a substitute here, and a save made from the result writes it: a row without GIRL_GDADE_DATE ends
// up with 2099-12-31.
AthleteCard::Edits editsOf(const AthleteCard& card) {
    AthleteCard::Edits e;
    e.texts = card.texts;
    e.dob = card.dob.value_or(QDate(2000, 1, 1));
    e.gradeDate = card.gradeDate.value_or(QDate(2099, 12, 31));
    e.certificateDate = card.certificateDate.value_or(QDate(2024, 1, 1));
    e.insuranceDate = card.insuranceDate.value_or(QDate(2024, 1, 1));
    return e;
}

} // namespace

TEST(AthleteCard, LoadsTheRowAndTellsMissingFromEmpty) {
    RegisterFixture f;
    // The dates come in three forms on purpose: day first with dots, ISO, and a text that is no
    // date. GIRL_STRAH_DATE is left out altogether, so that an unreadable date and a missing one
    // can be compared.
    const auto id = f.addAthlete("Орлова Вера", {{"GIRL_KEY", "012"},
                                                 {"GIRL_EXIST", 1},
                                                 {"GIRL_DOB", "15.05.2014"},
                                                 {"GIRL_GDADE_DATE", "2025-06-30"},
                                                 {"GIRL_SPRAVKA_DATE", "не дата"},
                                                 {"GIRL_IN_ORD", "31"},
                                                 {"GIRL_KMS_1", "№ 5 от 01.02.2024"},
                                                 {"GIRL_DELO_P", "/дела/орлова.docx"}});
    const auto card = AthleteCard::load(f.database, id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->key, "012");
    EXPECT_TRUE(card->exist);
    EXPECT_EQ(card->dob, QDate(2014, 5, 15)) << "an imported date text reads as the date";
    EXPECT_EQ(card->gradeDate, QDate(2025, 6, 30));
    EXPECT_FALSE(card->certificateDate) << "a text that is no date counts as missing";
    EXPECT_FALSE(card->insuranceDate);
    // The 31 stored in GIRL_IN_ORD turns up under Command6(0). Nothing is stored for Command8(6)
    // in this row, and it reads as empty text.
    EXPECT_EQ(card->orderKeys.value("Command6(0)"), "31");
    EXPECT_EQ(card->orderKeys.value("Command8(6)"), "");
    EXPECT_EQ(card->text("GIRL_KMS_1"), "№ 5 от 01.02.2024");
    EXPECT_EQ(card->text("GIRL_ADDRESS"), "");
    EXPECT_EQ(card->personalFilePath, "/дела/орлова.docx");
    // The table holds one athlete, so id + 100 matches no row, and load has to answer with an
    // empty result instead of a blank card.
    EXPECT_FALSE(AthleteCard::load(f.database, id + 100));
}

TEST(AthleteCard, SaveWritesTheCardFieldsAndNothingElse) {
    RegisterFixture f;
    // Some of these columns are changed below and others must survive the save untouched, so both
    // kinds need a value that can be recognised afterwards.
    const auto id = f.addAthlete("Орлова Вера", {{"GIRL_EXIST", 1},
                                                 {"GIRL_KEY", "77"},
                                                 {"GIRL_IN_ORD", "31"},
                                                 {"GIRL_SPRAVKA_N", "1"},
                                                 {"GIRL_SPRAVKA_DATE", "2023-01-01"},
                                                 {"GIRL_STRAH_DATE", "2023-02-02"},
                                                 {"GIRL_CONTRACT_P", "/договор.pdf"}});
    AthleteCard::Edits e = editsOf(*AthleteCard::load(f.database, id));
    e.texts["GIRL_NAME"] = "Орлова Вера Ивановна";
    e.texts["GIRL_SPRAVKA_N"] = ""; // number cleared: its date stays stored
    e.texts["GIRL_STRAH_N"] = "С-9";
    // This date must not be stored, because the certificate number was just cleared: the row keeps
    // 2023-01-01. The insurance has the number С-9, so its new date does replace 2023-02-02.
    e.certificateDate = QDate(2030, 1, 1);
    e.insuranceDate = QDate(2025, 5, 5);
    e.dob = QDate(2014, 5, 15);
    AthleteCard::save(f.database, id, e);

    EXPECT_EQ(f.field(id, "GIRL_NAME"), "Орлова Вера Ивановна");
    EXPECT_EQ(f.field(id, "GIRL_DOB"), "2014-05-15");
    EXPECT_EQ(f.field(id, "GIRL_SPRAVKA_DATE"), "2023-01-01");
    EXPECT_EQ(f.field(id, "GIRL_STRAH_DATE"), "2025-05-05");
    EXPECT_EQ(f.field(id, "GIRL_GDADE_DATE"), "2099-12-31");
    EXPECT_FALSE(f.value(id, "GIRL_ADDRESS").isNull()) << "an empty box is stored as empty text";
    // From here on the columns were not edited, so they must hold what the row had before the
    // save.
    EXPECT_EQ(f.field(id, "GIRL_KEY"), "77");
    EXPECT_EQ(f.value(id, "GIRL_EXIST").toInt(), 1);
    EXPECT_EQ(f.field(id, "GIRL_IN_ORD"), "31");
    EXPECT_EQ(f.field(id, "GIRL_CONTRACT_P"), "/договор.pdf");
    EXPECT_EQ(f.field(id, "GIRL_SECTION"), "1");
}

TEST(CardValidation, RefusesTooLongTextsAndBadDates) {
    AthleteCard::Edits e;
    e.dob = QDate(2014, 5, 15);
    e.gradeDate = QDate(2099, 12, 31);
    e.texts["GIRL_NAME"] = "Орлова";
    // An empty text means the edits are accepted; otherwise the result is the message itself.
    EXPECT_EQ(CardValidation::check(e), "");

    // One character over the limit of 255. The message counts characters, not bytes: in UTF-8
    // these 256 letters would take 512.
    e.texts["GIRL_ADDRESS"] = QString(256, u'д');
    EXPECT_EQ(CardValidation::check(e),
              "Текст в поле \"Адрес\" слишком длинный: 256 знаков, допускается не более 255.\n"
              "Сократите текст. Данные не сохранены.");
    // Each fault is taken back before the next one is tried, so that a message can come from one
    // field only.
    e.texts["GIRL_ADDRESS"] = "";
    e.texts["GIRL_NOTE"] = QString(5000, u'з');
    EXPECT_EQ(CardValidation::check(e), "") << "the notes hold long texts";

    // One day past the upper limit. 31.12.2099 itself passed above, so the limit is inclusive.
    e.gradeDate = QDate(2100, 1, 1);
    EXPECT_EQ(CardValidation::check(e), "Дата в поле \"Разряд, срок до\" должна быть в пределах от "
                                        "01.01.1601 до 31.12.2099. Данные не сохранены.");
    e.gradeDate = QDate(2099, 12, 31);
    // A null date is reported as wrong, with a different message from a real date that is out of
    // range.
    e.dob = QDate();
    EXPECT_EQ(CardValidation::check(e),
              "В поле \"Дата рождения\" указана неверная дата. Данные не сохранены.");
    e.dob = QDate(2014, 5, 15);
    // A document date counts only while its number is filled in.
    e.certificateDate = QDate();
    EXPECT_EQ(CardValidation::check(e), "");
    // The certificate date is still null; filling in the number is what makes it count. The
    // wording is left open here, the test only wants a refusal.
    e.texts["GIRL_SPRAVKA_N"] = "5";
    EXPECT_NE(CardValidation::check(e), "");
}
