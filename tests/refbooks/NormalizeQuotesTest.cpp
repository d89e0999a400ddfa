#include "refbooks/NormalizeQuotes.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using refbooks::NormalizeQuotes;

TEST(NormalizeQuotes, WorkedExamples) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"", ""},
        {"Стадион", "Стадион"},
        {"Зал \"Север", "Зал «Север"},
        {"Зал \"Север\"", "Зал «Север»"},
        {"\"\"", "«»"},
        {"Парк \"Зал \"Юг\"", "Парк «Зал «Юг»"}, // space before the second: «
        {"\"Зал\" и \"Юг", "«Зал» и »Юг"},       // letter before the second: »
        {"\"А\" и \"Б\"", "«А» и «Б»"},
        {"\"Парк \"Север\"\"", "«Парк «Север»»"},
        {"\"\"А\" Б\"", "««А» Б»"}, // second right after the first: «
        {"\"а \"б \"в\" г\" д", "«а «б «в» г» д"},
        {"\"а \"б \"в\" г\" д\"", "«а «б «в» г» д»"},
        {"\"1\" \"2\" \"3\" \"", "'1' '2' '3' '"},
        {"«Север\" \"Юг\"", "«Север« «Юг»"}, // typed « » are not counted
        {"Зал\t\"1\"", "Зал «1»"},           // control characters become spaces
        {"\"Зал\t\"1\"", "«Зал «1»"},        // a tab before the second quote counts as a space
        {"\tЗал\n", " Зал "},
        {"Клуб “Юг” и 'Север'", "Клуб “Юг” и 'Север'"}, // curly quotes and apostrophes stay
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        const QString stored = NormalizeQuotes(typed);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        EXPECT_EQ(stored.size(), typed.size());
    }
}

TEST(NormalizeQuotes, ManyQuotesAllBecomeApostrophesWhereverTheyStand) {
    // Beyond what the old quote list could hold: no quote may survive and no « » appear.
    QString typed;
    for (int i = 0; i < 150; ++i)
        typed += QStringLiteral("\"а");
    typed = QString(40000, u'x') + typed;
    const QString stored = NormalizeQuotes(typed);
    EXPECT_EQ(stored.size(), typed.size());
    EXPECT_FALSE(stored.contains(u'"'));
    EXPECT_FALSE(stored.contains(QChar(0xAB)) || stored.contains(QChar(0xBB)));
    EXPECT_EQ(stored.count(u'\''), 150);
}
