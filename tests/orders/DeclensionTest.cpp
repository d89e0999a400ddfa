/*
 * Checks the declension of Russian full names into the accusative, dative, genitive and
 * instrumental by comparing whole strings, spaces included. A name comes either as one text, which
 * is split into surname, first name and patronymic, or as separate parts. The patronymic decides
 * the gender, a short list of first names overrides the rules, and hyphenated surnames are
 * declined part by part. An order kind selects the case or leaves the name as it is. The expected
 * texts also fix results that are not proper Russian, so a change to a rule shows up here even for
 * odd input.
 */
#include "orders/editor/Declension.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using orders::Declension;
using Case = Declension::Case;

namespace {

// One row gives a name and its two expected forms as UTF-8 text. The forms are compared exactly,
// so a space at the end of an expected form is part of the result and must not be trimmed.
struct Named {
    const char* fullName;
    const char* accusative;
    const char* dative;
};

// Full names as the athlete lists hold them: one text.
const Named kNames[] = {
    {"Иванов Иван Иванович", "Иванова Ивана Ивановича", "Иванову Ивану Ивановичу"},
    {"Петрова Анна Петровна", "Петрову Анну Петровну", "Петровой Анне Петровне"},
    // No patronymic: declined as male; the dative keeps the space after the last word.
    {"Иванова Анна", "Иванову Анну", "Иванове Анне "},
    {"Иванов", "Иванова", "Иванову "},
    {"Смирнова-Орлова Анна Ивановна", "Смирнову-Орлову Анну Ивановну", "Смирновой-Орловой Анне Ивановне"},
    {"Дзюба-Лоза Олег Петрович", "Дзюба-Лозу Олега Петровича", "Дзюба-Лозе Олегу Петровичу"},
    {"Дзюба - Лоза Олег Петрович", "Дзюба-Лозу Олега Петровича", "Дзюба-Лозе Олегу Петровичу"},
    {"Дзюба -Лоза Олег Петрович", "Дзюба-Лозу Олега Петровича", "Дзюба-Лозе Олегу Петровичу"},
    {"Дзюба-  Лоза Олег Петрович", "Дзюба-Лозу Олега Петровича", "Дзюба-Лозе Олегу Петровичу"},
    // However many spaces stand around the hyphen.
    {"Дзюба   -   Лоза Олег Петрович", "Дзюба-Лозу Олега Петровича", "Дзюба-Лозе Олегу Петровичу"},
    {"смирнова-орлова анна ивановна", "Смирнову-Орлову Анну Ивановну", "Смирновой-Орловой Анне Ивановне"},
    {"Сидоров Пётр Иванович", "Сидорова Петра Ивановича", "Сидорову Петру Ивановичу"},
    {"СИДОРОВ ПЁТР ИВАНОВИЧ", "Сидорова Петра Ивановича", "Сидорову Петру Ивановичу"},
    {"Петров Петр Петрович", "Петрова Петра Петровича", "Петрову Петру Петровичу"},
    {"Фёдоров Фёдор Фёдорович", "Фёдорова Фёдора Фёдоровича", "Фёдорову Фёдору Фёдоровичу"},
    {"Королёва Алёна Семёновна", "Королёву Алёну Семёновну", "Королёвой Алёне Семёновне"},
    {"Кузнецова Любовь Ивановна", "Кузнецову Любовь Ивановну", "Кузнецовой Любови Ивановне"},
    {"Ильина Мария Ильинична", "Ильину Марию Ильиничну", "Ильиной Марии Ильиничне"},
    {"Шевченко Павел Андреевич", "Шевченко Павла Андреевича", "Шевченко Павлу Андреевичу"},
    {"Черных Лев Андреевич", "Черных Льва Андреевича", "Черных Льву Андреевичу"},
    {"Шмидт Мария Ивановна", "Шмидт Марию Ивановну", "Шмидт Марии Ивановне"},
    {"Гарсиа Анна Ивановна", "Гарсиа Анну Ивановну", "Гарсиа Анне Ивановне"},
    {"Боровой Лев Петрович", "Борового Льва Петровича", "Боровому Льву Петровичу"},
    {"Боровая Ксения Ильинична", "Боровую Ксению Ильиничну", "Боровой Ксении Ильиничне"},
    {"Горячий Андрей Юрьевич", "Горячего Андрея Юрьевича", "Горячему Андрею Юрьевичу"},
    {"Ной Илья Ильич", "Ноя Илью Ильича", "Ною Илье Ильичу"},
    {"Кузнец Олег Олегович", "Кузнеца Олега Олеговича", "Кузнецу Олегу Олеговичу"},
    {"Борец Олег Олегович", "Борца Олега Олеговича", "Борцу Олегу Олеговичу"},
    {"Соловей Игорь Игоревич", "Соловея Игоря Игоревича", "Соловею Игорю Игоревичу"},
    {"Белый Олег Олегович", "Белого Олега Олеговича", "Белому Олегу Олеговичу"},
    {"Мамедова Айгюн Рашидкызы", "Мамедову Айгюн Рашидкызы", "Мамедовой Айгюн Рашидкызы"},
    {"Мамедов Али Рашид оглы", "Мамедова Али Рашида", "Мамедову Али Рашиду"},
    {"Алиев Бали Рашидоглы", "Алиева Бали Рашидоглы", "Алиеву Бали Рашидоглы"},
    {"Кравчук Софья Олеговна", "Кравчук Софью Олеговну", "Кравчук Софье Олеговне"},
    {"   иванов   иван  иванович  ", "Иванова Ивана Ивановича", "Иванову Ивану Ивановичу"},
    {"ИВАНОВ ИВАН ИВАНОВИЧ", "Иванова Ивана Ивановича", "Иванову Ивану Ивановичу"},
    // A fourth word is dropped; dots leave the patronymic.
    {"Иванов Иван Иванович младший", "Иванова Ивана Ивановича", "Иванову Ивану Ивановичу"},
    {"Иванов Иван Иванович.", "Иванова Ивана Ивановича", "Иванову Ивану Ивановичу"},
    // A one-letter part that a rule would cut by two letters is left empty.
    {"Й Иван Иванович", "Ивана Ивановича", "Ю Ивану Ивановичу"},
    {"Я Анна Ивановна", "Анну Ивановну", " Анне Ивановне"},
    {"", "", ""},
    {"   ", "", ""},
};

// Each name is declined from the same text in both cases. Among the rows are pairs that look alike
// but take different paths: "Кузнец" keeps its "е" and gives "Кузнеца", while "Борец" loses it and
// gives "Борца". Input in capitals or small letters comes out with a capital at the start of each
// word and each hyphen part.
TEST(Declension, AccusativeAndDativeOfFullNames) {
    for (const Named& n : kNames) {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(n.fullName);
        const QString name = QString::fromUtf8(n.fullName);
        EXPECT_EQ(Declension::accusative(name), QString::fromUtf8(n.accusative));
        EXPECT_EQ(Declension::dative(name), QString::fromUtf8(n.dative));
    }
}

// With a lone surname both cases end in a space, as the dative does: "Иванов" gives "Иванова " and
// "Ивановым ". The accusative of the same text has no such space.
TEST(Declension, GenitiveAndInstrumental) {
    struct Row {
        const char* fullName;
        const char* genitive;
        const char* instrumental;
    };
    // The list is a temporary, but a range-based for keeps it alive until the loop ends, so the
    // reference to each row stays valid.
    for (const Row& r : {
             Row{"Иванов Иван Иванович", "Иванова Ивана Ивановича", "Ивановым Иваном Ивановичем"},
             Row{"Петрова Анна Петровна", "Петровой Анны Петровны", "Петровой Анной Петровной"},
             Row{"Боровая Ксения Ильинична", "Боровой Ксении Ильиничны", "Боровой Ксенией Ильиничной"},
             Row{"Кузнецова Любовь Ивановна", "Кузнецовой Любови Ивановны", "Кузнецовой Любовью Ивановной"},
             Row{"Сидоров Пётр Иванович", "Сидорова Петра Ивановича", "Сидоровым Петром Ивановичем"},
             Row{"Кузнец Олег Олегович", "Кузнеца Олега Олеговича", "Кузнецем Олегом Олеговичем"},
             Row{"Горячий Андрей Юрьевич", "Горячего Андрея Юрьевича", "Горячим Андреем Юрьевичем"},
             // "-ич" surnames keep their "и": not "Пашкевчем".
             Row{"Пашкевич Иван Петрович", "Пашкевича Ивана Петровича", "Пашкевичем Иваном Петровичем"},
             Row{"Мамедов Гиви Рашид", "Мамедова Гивиа Рашида", "Мамедовым Гиви Рашидем"},
             Row{"Гарсиа Олег Петрович", "Гарсиа Олега Петровича", "Гарсиа Олегом Петровичем"},
             // The instrumental tightens the hyphen too.
             Row{"Смирнова - Орлова Анна Ивановна", "Смирновой-Орловой Анны Ивановны",
                 "Смирновой-Орловой Анной Ивановной"},
             Row{"Иванов", "Иванова ", "Ивановым "},
         }) {
        SCOPED_TRACE(r.fullName);
        const QString name = QString::fromUtf8(r.fullName);
        EXPECT_EQ(Declension::genitive(name), QString::fromUtf8(r.genitive));
        EXPECT_EQ(Declension::instrumental(name), QString::fromUtf8(r.instrumental));
    }
}

// The overloads that take separate parts must give the same texts as the one-text form, and they
// also allow cases that form cannot express, such as an empty surname.
TEST(Declension, PartsGivenSeparately) {
    EXPECT_EQ(Declension::accusative("Иванов", "Иван", "Иванович"), QString("Иванова Ивана Ивановича"));
    EXPECT_EQ(Declension::dative("Петрова", "Анна", "Петровна"), QString("Петровой Анне Петровне"));
    // Without a patronymic the name counts as male.
    EXPECT_EQ(Declension::dative("Петрова", "Анна"), QString("Петрове Анне "));
    // With a first name given, the surname text is not split into words.
    EXPECT_EQ(Declension::accusative("Смирнова - Орлова", "Анна", "Ивановна"),
              QString("Смирнову-Орлову Анну Ивановну"));
    // An empty surname adds no leading space in the accusative. The dative differs: in the table
    // above "Я Анна Ивановна" keeps the space in front of "Анне".
    EXPECT_EQ(Declension::accusative("", "Анна", "Ивановна"), QString("Анну Ивановну"));
    EXPECT_EQ(Declension::inCase(Case::Genitive, "Иванов", "Иван", "Иванович"),
              QString("Иванова Ивана Ивановича"));
}

// A surname such as "Гарсиа", with a vowel before its final "а", stays as it is. One male and one
// female name are tried in all four cases.
TEST(Declension, RuleCKeepsAVowelBeforeTheFinalAInEveryCaseAndGender) {
    for (const char* name : {"Гарсиа Олег Петрович", "Гарсиа Анна Ивановна"})
        for (Case k : {Case::Accusative, Case::Dative, Case::Genitive, Case::Instrumental}) {
            SCOPED_TRACE(name);
            // The space in the expected start matters: it shows that the surname ends there, so a
            // form with an added ending would fail.
            EXPECT_TRUE(Declension::inCase(k, name).startsWith("Гарсиа "));
        }
}

// The lists differ by case, and an empty answer only means that the ordinary rules apply. "Гиви"
// is listed for the instrumental alone, so the genitive test above expects "Гивиа" but an
// unchanged "Гиви" in the instrumental. Likewise "Петр" is not listed for the accusative, yet the
// rules still give "Петра". Letter case is ignored, and the whole name must match: "Павлик" is not
// taken for "Павел".
TEST(Declension, FirstNameExceptionLists) {
    struct Row {
        const char* name;
        const char* forms[4]; // accusative, dative, genitive, instrumental; "" = not listed
    };
    for (const Row& r : {
             Row{"Павел", {"Павла", "Павлу", "Павла", "Павлом"}},
             Row{"Лев", {"Льва", "Льву", "Льва", "Львом"}},
             Row{"Пётр", {"Петра", "Петру", "Петра", "Петром"}},
             Row{"Петр", {"", "Петру", "Петра", ""}},
             Row{"Любовь", {"", "", "Любови", "Любовью"}},
             Row{"Али", {"", "Али", "Али", "Али"}},
             Row{"Бали", {"", "Бали", "Бали", "Бали"}},
             Row{"Гиви", {"", "", "", "Гиви"}},
             Row{"Бари", {"", "", "", "Бари"}},
             Row{"пАвЕл", {"Павла", "Павлу", "Павла", "Павлом"}},
             Row{"Иван", {"", "", "", ""}},
             Row{"Павлик", {"", "", "", ""}},
         }) {
        SCOPED_TRACE(r.name);
        // Counts along with the loop over the cases, so the order of the cases there must stay the
        // same as the order of the forms in Row.
        int i = 0;
        for (Case k : {Case::Accusative, Case::Dative, Case::Genitive, Case::Instrumental})
            EXPECT_EQ(Declension::exception(k, r.name), QString::fromUtf8(r.forms[i++]));
    }
}

// Kinds 0 to 3 take the accusative and 4 to 7 the dative; for the kinds tried from 8 up the name
// comes back unchanged.
TEST(Declension, OrderKindChoosesTheCase) {
    const QString name = "Петрова Анна Петровна";
    for (int kind : {0, 1, 2, 3})
        EXPECT_EQ(Declension::decline(name, kind), QString("Петрову Анну Петровну")) << kind;
    for (int kind : {4, 5, 6, 7})
        EXPECT_EQ(Declension::decline(name, kind), QString("Петровой Анне Петровне")) << kind;
    for (int kind : {8, 9, 25})
        EXPECT_EQ(Declension::decline(name, kind), name) << kind;
    // The two sides of the boundary between the cases, then the first kind that has no case, for
    // which the result is empty.
    EXPECT_EQ(Declension::caseOfKind(3), Case::Accusative);
    EXPECT_EQ(Declension::caseOfKind(4), Case::Dative);
    EXPECT_FALSE(Declension::caseOfKind(8));
}

// The loops check no results: they pass as long as no call crashes or throws. The exact texts
// after them fix what a few odd inputs give.
TEST(Declension, BadInputGivesATextAndNeverFails) {
    for (const char* text : {"12345",
                             "123 456 789",
                             "Smith Anna",
                             "Müller Eva Ivanovna",
                             "!!!",
                             "...",
                             "-",
                             "---",
                             "- - -",
                             "Й",
                             "я",
                             "а",
                             "ь",
                             "й-й-й",
                             "Иванов--Петров",
                             "Иванов-",
                             "-Иванов",
                             "Иванов . .",
                             "\t",
                             "A\u0301",
                             "О'Нил Иван",
                             "Иванова Анна-Мария Петровна",
                             "ёЁё ЁЁ ёё"}) {
        SCOPED_TRACE(text);
        for (Case k : {Case::Accusative, Case::Dative, Case::Genitive, Case::Instrumental})
            Declension::inCase(k, QString::fromUtf8(text));
        // Ten kinds cover both cases that decline() can choose as well as kinds 8 and 9, which
        // leave the text alone.
        for (int kind = 0; kind < 10; ++kind)
            Declension::decline(QString::fromUtf8(text), kind);
    }
    // A doubled or trailing hyphen leaves an empty part empty.
    EXPECT_EQ(Declension::accusative("Иванов--Петров Иван Иванович"),
              QString("Иванова--Петрова Ивана Ивановича"));
    // The text is split at the hyphen into "Иванов" and an empty part. The first becomes
    // "Иванова", the second stays empty, and the hyphen is put back between them.
    EXPECT_EQ(Declension::accusative("Иванов-"), QString("Иванова-"));
    // Latin words get the ending of a male name that ends in a consonant, a Cyrillic "а". The
    // Latin "a" at the end of "Anna" is a different character, so the rule for names in "а" does
    // not apply and the ending is added after it.
    EXPECT_EQ(Declension::accusative("Smith Anna"), QString("Smithа Annaа"));
    // Digits are treated as a surname too: the dative adds "у", and the space for the missing
    // parts follows.
    EXPECT_EQ(Declension::dative("12345"), QString("12345у "));
}

} // namespace
