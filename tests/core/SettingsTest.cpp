/*
 * Tests how the program's settings travel between the "Settings" group of the settings store, the
 * MainSettings structure and the shared MainState. Most tests put raw text into the store, call
 * core::readMainSettings and compare the result, so they pin both the stored form and the fallback
 * for unusable text. Sections are added first, because the stored section key is checked against
 * the SECTIONS table. The rest covers colour numbers, filter criteria text and the question about
 * saving a changed card.
 */
#include "core/Settings.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/system/SettingsStore.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QSettings>

#include <gtest/gtest.h>

using core::MainSettings;

namespace core {
// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads must
// stay in core. Otherwise a failed comparison would not show readable values.
void PrintTo(const Look& l, std::ostream* os) {
    *os << "{" << l.fontName.toStdString() << ", " << l.bold << ", " << l.italic << ", " << l.size << ", "
        << l.foreColor << ", " << l.backColor << "}";
}
// A field added to MainSettings should be printed here too, or a mismatch in it shows two
// identical texts. The four values after the looks run together: the defaults end in "1101, 0".
void PrintTo(const MainSettings& s, std::ostream* os) {
    *os << "{" << s.SectionKEY.toStdString() << ", " << s.FilterNewPar.toStdString() << ", " << s.FilterUse
        << ", " << s.FilterNewStr.toStdString() << ", " << s.FilterRequest.toStdString() << ", "
        << s.FilterShowNew << ", ";
    PrintTo(s.main, os);
    PrintTo(s.tables, os);
    PrintTo(s.diary, os);
    PrintTo(s.card, os);
    *os << ", " << s.tlbStyle << s.check1_0 << s.check1_1 << s.check2 << ", " << s.combo13ind << "}";
}
} // namespace core

namespace {

// Pins the user's number format for one test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // Runs also when a failed ASSERT leaves the test early, so the number format does not leak
    // into later tests.
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    // Needs no initializer: a default-built QLocale copies the current default, and members are
    // built before the constructor's body replaces that default.
    QLocale m_old;
};

class SettingsTest : public ::testing::Test {
protected:
    // Creates just the SECTIONS table by hand instead of using core::openDataFile, which would
    // bring a section of its own. Each test thus decides which keys exist.
    void SetUp() override {
        database.open(env.dataFile(), db::Database::Mode::ReadWriteCreate);
        database.execScript("CREATE TABLE SECTIONS (SECTION_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "SECTION_NAME TEXT, SECTION_KEY TEXT)");
    }
    // The key is independent of the row's id: the first section added gets id 1 whatever its key
    // is.
    void addSection(const char* key) {
        database.insert("SECTIONS", {"SECTION_NAME", "SECTION_KEY"}, {"С", key});
    }
    // Reads the raw text past core's conversions, so a check sees exactly what was written.
    QString stored(const QString& key) { return sys::SettingsStore().value("Settings", key); }
    void store(const QString& key, const QString& value) {
        sys::SettingsStore().setValue("Settings", key, value);
    }

    testenv::TestEnv env;
    db::Database database;
};

TEST_F(SettingsTest, FirstRunGivesTheDefaults) {
    addSection("1");
    const MainSettings s = core::readMainSettings(database);
    EXPECT_EQ(s.SectionKEY, "1");
    EXPECT_EQ(s.FilterNewPar, "0|0|0|0|0");
    EXPECT_EQ(s.FilterUse, 0);
    EXPECT_EQ(s.FilterNewStr, "Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все");
    EXPECT_EQ(s.FilterRequest, ""); // the section's whole list
    EXPECT_EQ(s.FilterShowNew, 0);
    // 4194304 is 0x400000, that is 64 in the blue byte, the same colour as core::kColorDarkBlue.
    // Only the main look has this text colour and size 11; the other three share one default.
    const core::Look listLook{"MS Sans Serif", false, false, 11, 4194304, -2147483643};
    const core::Look otherLook{"MS Sans Serif", false, false, 10, -2147483640, -2147483643};
    EXPECT_EQ(s.main, listLook);
    EXPECT_EQ(s.tables, otherLook);
    EXPECT_EQ(s.diary, otherLook);
    EXPECT_EQ(s.card, otherLook);
    EXPECT_EQ(s.tlbStyle, 1);
    EXPECT_TRUE(s.check1_0);
    EXPECT_FALSE(s.check1_1);
    EXPECT_TRUE(s.check2);
    EXPECT_EQ(s.combo13ind, 0);
}

TEST_F(SettingsTest, UnknownSectionGivesWayToTheFirstSection) {
    // Added out of numeric order, so the fallback "5" shows that the first stored section wins and
    // not the smallest key.
    addSection("5");
    addSection("3");
    addSection("10");
    struct Case {
        const char* storedKey; // nullptr: never stored
        const char* current;
    };
    // The case with nothing stored must come first, since the store keeps its value between
    // rounds. "%" would match everything under LIKE, "03" equals "3" only as a number, and "1" is
    // the id of the first row but nobody's key, so all three fall back to "5".
    for (const Case& c : {Case{nullptr, "5"}, Case{"3", "3"}, Case{"7", "5"}, Case{"%", "5"}, Case{"03", "5"},
                          Case{"1", "5"}}) {
        SCOPED_TRACE(c.storedKey ? c.storedKey : "none");
        if (c.storedKey)
            store("SectionKEY", c.storedKey);
        const MainSettings s = core::readMainSettings(database);
        EXPECT_EQ(s.SectionKEY, c.current);
    }
}

TEST_F(SettingsTest, RoundTripKeepsEveryValueInItsForm) {
    addSection("1");
    addSection("12");
    // Sets the decimal comma that the stored "8,25" below depends on.
    const LocaleScope russian(QLocale(QLocale::Russian, QLocale::Russia));
    MainSettings s;
    s.SectionKEY = "12";
    s.FilterNewPar = "2|0|1|3|5";
    s.FilterUse = 1;
    s.FilterNewStr = "Группа: Старшая|Тренер: Все|База: Все|Разряд: КМС|Год: 2010";
    // Holds quotes, a backslash, commas, a semicolon, an equals sign and brackets, characters with
    // a meaning in settings files, to show that they come back unchanged.
    s.FilterRequest = R"({"v":1,"group":{"rule":"name","name":"Старшая, 1=1; \"DROP\" [x]"},"year":2010})";
    s.FilterShowNew = -1;
    s.main = {"Arial", true, false, 8.25, 255, -2147483643};
    s.tables = {"Tahoma", false, true, 12, -2147483640, 0xFFFFFF};
    s.diary = {"Times New Roman", true, true, 9.5, 0, 0x00FF00};
    s.card = {"Verdana", false, false, 9, 0x123456, -2147483633};
    s.tlbStyle = 0;
    s.check1_0 = false;
    s.check1_1 = true;
    s.check2 = false;
    s.combo13ind = 6;
    core::writeMainSettings(s);

    EXPECT_EQ(core::readMainSettings(database), s);
    // The stored texts, as another run or another program reads them.
    struct Case {
        const char* key;
        const char* text;
    };
    // Yes/no values have two stored forms: True or False for the fonts, 1 or 0 for the check
    // boxes. Colours are signed decimals, so 0x123456 is stored as 1193046. The card's colours are
    // kept under the keys ending in Text.
    for (const Case& c :
         {Case{"SectionKEY", "12"}, Case{"FilterUse", "1"}, Case{"FilterShowNew", "-1"},
          Case{"FontBoldMain", "True"}, Case{"FontItalicMain", "False"}, Case{"FontSizeMain", "8,25"},
          Case{"FontSizeCard", "9"}, Case{"ForeColorMain", "255"}, Case{"BackColorMain", "-2147483643"},
          Case{"ForeColorText", "1193046"}, Case{"BackColorText", "-2147483633"}, Case{"tlbStyle", "0"},
          Case{"Check1(0)val", "0"}, Case{"Check1(1)val", "1"}, Case{"Check2val", "0"},
          Case{"Combo13ind", "6"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(stored(c.key), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(stored("FilterRequest"), s.FilterRequest);
}

// Each text is wrong for its own key: too few parts, a number out of range, a word in place of a
// number. "1e999" is too large for a double and "99999999999" for a 32-bit colour.
TEST_F(SettingsTest, GarbageFallsBackToEachKeysDefault) {
    addSection("1");
    addSection("2");
    struct Case {
        const char* key;
        const char* garbage;
    };
    const Case cases[] = {
        {"FilterNewPar", "a|b"},
        {"FilterUse", "много"},
        {"FilterNewStr", "Группа: Все"},
        {"FilterRequest", "SELECT * FROM GIRLS WHERE GIRL_SECTION LIKE 2 AND GIRL_GROUP = '{}'"},
        {"FilterShowNew", "7"},
        {"FontNameMain", ""},
        {"FontBoldMain", "maybe"},
        {"FontItalicTables", "Правда"},
        {"FontSizeMain", "large"},
        {"FontSizeDiary", "nan"},
        {"FontSizeCard", "1e999"},
        {"ForeColorMain", "red"},
        {"BackColorTables", "99999999999"},
        {"ForeColorText", "12.5"},
        {"tlbStyle", "2"},
        {"Check1(0)val", "True?"},
        {"Check1(1)val", "5"},
        {"Check2val", ""},
        {"Combo13ind", "70000"},
    };
    store("SectionKEY", "2");
    store("FontSizeTables", "14"); // a sound value beside them is kept
    for (const Case& c : cases)
        store(c.key, c.garbage);

    // Built from the structure's own defaults plus the two sound values. Comparing the whole
    // structure also catches a bad key that spoils a neighbour, and it requires the reader's
    // defaults to match the structure's.
    MainSettings expected;
    expected.SectionKEY = "2";
    expected.tables.size = 14;
    EXPECT_EQ(core::readMainSettings(database), expected);
}

// Separates two outcomes: a finite number out of range moves to the nearest limit, so "400" reads
// as 16 and "-5" as 8, while "nan" or "inf" gives the key's default, 11 for the list and 10 for
// the others.
TEST_F(SettingsTest, FontSizesStayWithinWhatTheAppearanceWindowOffers) {
    addSection("1");
    struct Case {
        const char* key;
        const char* stored;
        double read;
    };
    // The list, the tables and the card: 8 to 16 points, as the appearance
    // window's font dialogs allow; the diary, whose own dialog sets no
    // limits: 6 to 72. No number at all: the key's default.
    const Case cases[] = {
        {"FontSizeMain", "1e308", 16}, {"FontSizeMain", "400", 16},   {"FontSizeMain", "16.5", 16},
        {"FontSizeMain", "12", 12},    {"FontSizeMain", "7.5", 8},    {"FontSizeMain", "0", 8},
        {"FontSizeMain", "-5", 8},     {"FontSizeMain", "-1e308", 8}, {"FontSizeMain", "NaN", 11},
        {"FontSizeMain", "nan", 11},   {"FontSizeMain", "inf", 11},   {"FontSizeTables", "1e308", 16},
        {"FontSizeTables", "-2", 8},   {"FontSizeCard", "400", 16},   {"FontSizeCard", "3", 8},
        {"FontSizeCard", "NaN", 10},   {"FontSizeDiary", "400", 72},  {"FontSizeDiary", "20", 20},
        {"FontSizeDiary", "2", 6},     {"FontSizeDiary", "-7", 6},    {"FontSizeDiary", "NaN", 10},
    };
    const auto sizeOf = [](const MainSettings& s, const QString& key) {
        if (key == "FontSizeMain")
            return s.main.size;
        if (key == "FontSizeTables")
            return s.tables.size;
        if (key == "FontSizeCard")
            return s.card.size;
        // Any other key falls through to the diary, so a new size key needs its own branch above.
        return s.diary.size;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // Clears all four sizes so that each case starts without values left by earlier ones.
        for (const char* key : {"FontSizeMain", "FontSizeTables", "FontSizeCard", "FontSizeDiary"})
            sys::SettingsStore().remove("Settings", key);
        store(c.key, c.stored);
        EXPECT_EQ(sizeOf(core::readMainSettings(database), c.key), c.read);
    }

    // What the next close stores is within the range too.
    store("FontSizeMain", "1e308");
    store("FontSizeCard", "-5");
    store("FontSizeDiary", "400");
    // The limits are applied while reading, so writing the result back replaces the extreme texts
    // in the store.
    core::writeMainSettings(core::readMainSettings(database));
    EXPECT_EQ(stored("FontSizeMain"), "16");
    EXPECT_EQ(stored("FontSizeCard"), "8");
    EXPECT_EQ(stored("FontSizeDiary"), "72");
}

TEST_F(SettingsTest, DamagedSettingsFileDoesNotStopStartUp) {
    addSection("1");
    // Writes a complete file first, so that there is one on disk to damage.
    core::writeMainSettings(MainSettings{});
    // Takes the path from QSettings instead of assuming one. If these names stop matching the ones
    // the store uses, the check below should find no file and stop the test.
    const QString file = QSettings("Velkora", "Velkora").fileName();
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Sound values, then lines no program wrote: control characters, values
    // of other types, an unterminated quote and section header.
    f.write(
        "[Settings]\ntlbStyle=0\nCheck2val=\"0\"\n\x01\x02garbage\nForeColorMain=@Variant(\\0\\0\\0\\x7f)\n"
        "FontSizeTables=@ByteArray(\\xff)\nFontSizeMain==\"\n[Settings\nFontSizeCard=8\n");
    // Closing flushes the text to disk before the settings are read.
    f.close();
    MainSettings s;
    ASSERT_NO_THROW(s = core::readMainSettings(database));
    // The damaged entries give their defaults. tlbStyle and Check2val, which stand before the
    // damage, must be read as 0, which differs from their default of 1 and so proves that the file
    // was really used. FontSizeCard, after the broken header, is left unchecked.
    EXPECT_EQ(s.main.size, 11);
    EXPECT_EQ(s.main.foreColor, core::kColorDarkBlue);
    EXPECT_EQ(s.tables.size, 10);
    EXPECT_EQ(s.tlbStyle, 0);
    EXPECT_FALSE(s.check2);
}

TEST_F(SettingsTest, FontSizeIsReadInEitherNumberFormat) {
    addSection("1");
    for (const char* text : {"8,25", "8.25"}) {
        SCOPED_TRACE(text);
        const LocaleScope russian(QLocale(QLocale::Russian, QLocale::Russia));
        store("FontSizeDiary", text);
        // 8.25 has an exact binary form, so comparing for equality is sound here.
        EXPECT_EQ(core::readMainSettings(database).diary.size, 8.25);
    }
    // The Russian scope ended with each round of the loop, so this one replaces the original
    // default and decides the decimal point in the stored text.
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    core::settings::writeFontSize("FontSizeDiary", 8.25);
    EXPECT_EQ(stored("FontSizeDiary"), "8.25");
}

TEST_F(SettingsTest, FilterIsKeptOnlyAsCriteria) {
    for (const char* text : {"", R"({"v":1})", R"({"v":1,"coach":{"rule":"unfilled"}})"}) {
        SCOPED_TRACE(text);
        // Accepted are empty text, which means no criteria, and a JSON object with its version.
        EXPECT_TRUE(core::isFilterCriteriaText(text));
    }
    // "[1]" and a quoted string are valid JSON but not objects, and text after a complete object
    // spoils the whole.
    for (const char* text : {"SELECT * FROM GIRLS WHERE GIRL_SECTION LIKE 1", "{", "[1]", "\"text\"",
                             R"({"v":1} OR 1=1)", "section=1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(core::isFilterCriteriaText(text));
    }
}

TEST_F(SettingsTest, ColourNumbers) {
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(core::colorFromNumber(core::kSysWindowBackground),
              palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(core::colorFromNumber(core::kSysWindowText), palette.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(core::colorFromNumber(core::kColorDarkBlue), QColor(0, 0, 64));
    // Red is in the lowest byte: 0x0080FF is red 255, green 128, blue 0, the reverse of the usual
    // RRGGBB reading.
    EXPECT_EQ(core::colorFromNumber(0x0080FF), QColor(255, 128, 0));
    // Only plain colours make the round trip. The two system numbers are left out, as they resolve
    // to palette colours.
    for (std::int32_t n : {0, 0x400000, 0x0080FF, 0xFFFFFF, 0x123456}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(core::colorToNumber(core::colorFromNumber(n)), n);
    }
}

TEST_F(SettingsTest, SharedStateTakesAndGivesTheFilterKeys) {
    addSection("1");
    // Sets just the section and filter values. The remaining fields stay at their defaults on both
    // sides, so the final comparison says nothing about whether the state carries them.
    MainSettings s;
    s.SectionKEY = "1";
    s.FilterNewPar = "1|2|3|4|5";
    s.FilterUse = 1;
    s.FilterNewStr = "a|b|c|d|e";
    s.FilterRequest = R"({"v":1,"year":2010})";
    s.FilterShowNew = 2;
    MainState state;
    core::applyToState(s, state);
    MainSettings back;
    core::takeFromState(state, back);
    EXPECT_EQ(back, s);
}

class RecordingHooks : public MainHooks {
public:
    void SaveCard() override {
        ++saved;
        // Clears the flag as part of saving, so after a Yes the cleared flag may come from here.
        state->CardChanged = false;
    }
    // Borrowed, not owned. It must be set before SaveCard runs, which uses it unchecked.
    MainState* state = nullptr;
    int saved = 0;
};

TEST(AskSaveCardTest, AsksOnlyForAChangedCard) {
    testenv::TestEnv env;
    MainState state;
    RecordingHooks hooks;
    hooks.state = &state;

    core::AskSaveCard(state, hooks);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    state.CardChanged = true;
    // The answer has to be set before the call, because AskSaveCard puts its question during it.
    env.prompt.answer(ui::Answer::Yes);
    core::AskSaveCard(state, hooks);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text, "Данные изменены. Сохранить изменения?");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Question);
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(hooks.saved, 1);
    EXPECT_FALSE(state.CardChanged);

    state.CardChanged = true;
    env.prompt.answer(ui::Answer::No);
    core::AskSaveCard(state, hooks);
    // The count stays at 1, so the hook did not run after a No. The flag checked next was
    // therefore cleared by AskSaveCard itself, and the same change is not asked about again.
    EXPECT_EQ(hooks.saved, 1);
    EXPECT_FALSE(state.CardChanged);
}

} // namespace
