/*
 * Checks how template text is split on slashes, with every piece that is a keyword replaced by a
 * text from SubstitutionValues and other pieces kept without their slashes. SplitText and
 * SplitTextT5 both work this way and differ on one keyword; both give nullopt for a source without
 * a slash, which is not the same as an empty result. SplitBase is a later step for a basis: it
 * cuts the already substituted text into reasons at the asterisks.
 */
#include "orders/editor/KeywordSubstitution.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using orders::KeywordSubstitution;
using orders::SubstitutionValues;

namespace {

// The texts differ from field to field, so a keyword wired to the wrong field fails the
// comparison. Each call builds a new set, which a test may change for itself.
SubstitutionValues values() {
    SubstitutionValues v;
    v.groupFrom = "группы НП-1";
    v.groupFromShort = "НП-1";
    v.groupFromOut = "группы начальной подготовки";
    v.groupTo = "группу УТ-2";
    v.groupToShort = "УТ-2";
    v.coachFrom = "Петровой А.А.";
    v.coachTo = "Сидоровой Е.В.";
    v.grade = "III юношеский спортивный разряд";
    v.effectiveDate = QDate(2024, 9, 1);
    v.section = "художественной гимнастике";
    return v;
}

TEST(KeywordSubstitution, EveryKeywordTakesItsValue) {
    const SubstitutionValues v = values();
    struct Row {
        const char* keyword;
        QString value;
    };
    for (const Row& r :
         {Row{"ГРУППА_ИЗ", v.groupFrom}, Row{"ГРУППА_ИЗ_СОКР", v.groupFromShort},
          Row{"ГРУППА_ИЗ_ОТЧ", v.groupFromOut}, Row{"ГРУППА_В", v.groupTo},
          Row{"ГРУППА_В_СОКР", v.groupToShort}, Row{"ТРЕНЕР_ОТ", v.coachFrom}, Row{"ТРЕНЕР_К", v.coachTo},
          Row{"РАЗРЯД", v.grade}, Row{"ДАТА", "01.09.2024"}, Row{"СЕКЦИЯ_ПО", v.section}}) {
        SCOPED_TRACE(r.keyword);
        // For ДАТА the source is "<ДАТА>/ДАТА/<ДАТА>". Only the middle piece equals the keyword,
        // so the outer two must come back unchanged although they contain it.
        const QString source = QString("<%1>/%1/<%1>").arg(QString::fromUtf8(r.keyword));
        const QString around = QString("<%1>").arg(QString::fromUtf8(r.keyword));
        EXPECT_EQ(KeywordSubstitution::SplitText(source, v), around + r.value + around);
        // The basis knows every keyword but the expulsion name of the group.
        const QString basis = r.value == v.groupFromOut ? QString::fromUtf8(r.keyword) : r.value;
        EXPECT_EQ(KeywordSubstitution::SplitTextT5(source, v), around + basis + around);
    }
}

TEST(KeywordSubstitution, SeveralKeywordsCaseAndOrdinaryPieces) {
    const SubstitutionValues v = values();
    EXPECT_EQ(
        KeywordSubstitution::SplitText(
            "Перевести с /ДАТА/ из /ГРУППА_ИЗ/ от тренера /ТРЕНЕР_ОТ/ в /ГРУППА_В/ "
            "к тренеру /ТРЕНЕР_К/ следующих спортсменов:",
            v),
        QString("Перевести с 01.09.2024 из группы НП-1 от тренера Петровой А.А. в группу УТ-2 к тренеру "
                "Сидоровой Е.В. следующих спортсменов:"));
    struct Row {
        const char* source;
        const char* result;
    };
    // A piece needs a slash on one side only: "ДАТА/ и далее" splits into "ДАТА" and " и далее",
    // and the first is replaced. Two slashes together enclose an empty piece, so neighbouring
    // values meet with nothing between them.
    for (const Row& r : {
             Row{"с /дата/", "с 01.09.2024"},
             Row{"в /Группа_В/ по /секция_по/", "в группу УТ-2 по художественной гимнастике"},
             Row{"/ ДАТА /", " ДАТА "},                 // blanks make it no keyword
             Row{"/ИМЯ/ и /ФАМИЛИЯ/", "ИМЯ и ФАМИЛИЯ"}, // not keywords: only the slashes go
             Row{"Приказ б/н от /ДАТА/", "Приказ бн от 01.09.2024"},
             Row{"/ГРУППА_В//ДАТА/", "группу УТ-201.09.2024"},
             Row{"ДАТА/ и далее", "01.09.2024 и далее"},
             Row{"a//b", "ab"},
             Row{"/", ""},
         }) {
        SCOPED_TRACE(r.source);
        EXPECT_EQ(KeywordSubstitution::SplitText(QString::fromUtf8(r.source), v),
                  QString::fromUtf8(r.result));
    }
}

TEST(KeywordSubstitution, ATemplateWithoutSlashesIsLeftAlone) {
    EXPECT_EQ(KeywordSubstitution::SplitText("Зачислить ДАТА следующих", values()), std::nullopt);
    EXPECT_EQ(KeywordSubstitution::SplitText("", values()), std::nullopt);
    EXPECT_EQ(KeywordSubstitution::SplitTextT5("Заявления родителей", values()), std::nullopt);
}

TEST(KeywordSubstitution, AListWithoutChoiceGivesAnEmptyText) {
    SubstitutionValues v = values();
    v.groupTo.clear();
    v.effectiveDate = QDate();
    // An empty value still replaces its keyword. The blanks on both sides of /ГРУППА_В/ therefore
    // stand together in the result.
    EXPECT_EQ(KeywordSubstitution::SplitText("в группу /ГРУППА_В/ с /ДАТА/", v), QString("в группу  с "));
}

TEST(KeywordSubstitution, ReasonsOfAnExpulsion) {
    const SubstitutionValues v = values();
    const auto basis = KeywordSubstitution::SplitTextT5(
        "Заявление родителей*Служебная записка тренера /ТРЕНЕР_ОТ/*Окончание срока", v);
    // The result is optional, so it has to be checked before it is dereferenced below.
    ASSERT_TRUE(basis);
    EXPECT_EQ(
        KeywordSubstitution::SplitBase(*basis),
        (QStringList{"Заявление родителей", "Служебная записка тренера Петровой А.А.", "Окончание срока"}));
    EXPECT_EQ(KeywordSubstitution::SplitBase("a*b*c"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(KeywordSubstitution::SplitBase("a**c"), (QStringList{"a", "", "c"}));
    EXPECT_EQ(KeywordSubstitution::SplitBase("a* b"), (QStringList{"a", " b"}));
    EXPECT_EQ(KeywordSubstitution::SplitBase("один"), (QStringList{"один"}));
    // An empty basis gives no reasons at all, where a plain split would give one empty string.
    EXPECT_EQ(KeywordSubstitution::SplitBase(""), QStringList());
}

} // namespace
