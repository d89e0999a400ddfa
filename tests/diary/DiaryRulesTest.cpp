// The diary's plain rules: the season and year lists, date texts, the typed
// numbers, the chart values and info lines, the height-weight table and the
// text of a loaded file.
#include "diary/AnalysisCalendar.h"
#include "diary/AnalysisCharts.h"
#include "diary/DiaryDate.h"
#include "diary/DiaryFile.h"
#include "diary/DiaryNumber.h"
#include "diary/DiaryTexts.h"
#include "diary/HeightWeight.h"
#include "diary/PhysicalForm.h"
#include "diary/Season.h"
#include "platform/system/NumberedError.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace diary;

// Checks functions that turn literal input into a result: a test passes a text, date or number and
// compares the answer with a fixed value. The chart tests share one helper, row(), which builds a
// calendar row in memory, so they need no database. Where a list is indexed afterwards, its size
// is asserted first, which ends the test instead of reading past a short list. The last test needs
// files of its own and takes their paths from a TestEnv.
TEST(Season, ListsAreElevenItemsNewestFirstAnchoredToTheYear) {
    const QStringList seasons = Season::seasons(2024);
    ASSERT_EQ(seasons.size(), 11);
    EXPECT_EQ(seasons.first(), "2024-2025");
    EXPECT_EQ(seasons.at(1), "2023-2024");
    EXPECT_EQ(seasons.last(), "2014-2015");
    const QStringList years = Season::years(2024);
    ASSERT_EQ(years.size(), 11);
    // The list reaches one year past the given one: 2024 gives 2025 first and, eleven items long,
    // ends at 2025 - 10 = 2015, which puts 2024 itself at index 1.
    EXPECT_EQ(years.first(), "2025");
    EXPECT_EQ(years.at(Season::kCurrentYearItem), "2024");
    EXPECT_EQ(years.last(), "2015");
    // A season runs from 1 September of its first year to 31 May of its second, so June to August
    // fall in no season.
    EXPECT_EQ(Season::periodStart("2023-2024"), QDate(2023, 9, 1));
    EXPECT_EQ(Season::periodEnd("2023-2024"), QDate(2024, 5, 31));
}

TEST(Season, StartedFromSeptemberTheNewSeasonIsChosenElseTheOneBefore) {
    // The result is an index into the list from Season::seasons: in October 2024 item 0 is
    // "2024-2025", in March 2024 item 1 is "2023-2024".
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(Season::preselected(month), month >= 9 ? 0 : 1) << month;
}

TEST(DiaryDate, TextsReadBackAndSortByTheDate) {
    EXPECT_EQ(DiaryDate::text(QDate(2024, 3, 5)), "05.03.2024");
    // An invalid date becomes an empty text, and the empty text below reads back as an invalid
    // date, so a missing date survives both ways.
    EXPECT_EQ(DiaryDate::text(QDate()), "");
    EXPECT_EQ(DiaryDate::date("05.03.2024"), QDate(2024, 3, 5));
    EXPECT_EQ(DiaryDate::date("5.3.2024"), QDate(2024, 3, 5));
    // Day and month may drop their leading zero but take no third digit, and the year needs all
    // four. "31.02.2024" has the right form and fails because February has no such day.
    for (const char* bad : {"", "2024-03-05", "31.02.2024", "05.03.24", "aa.bb.cccc", "005.03.2024"})
        EXPECT_FALSE(DiaryDate::date(QString::fromLatin1(bad)).isValid()) << bad;
}

// A number box takes digits and one "." (",", "/" and "?" enter as "."),
// and no digit that would make a number the charts cannot draw.
TEST(DiaryNumber, KeysTakeOneSeparatorAndOnlyNumbersTheChartsDraw) {
    struct Case {
        const char* typed;
        const char* box;  // the key goes at its end
        const char* kept; // nullptr: refused
    };
    // Thirty-eight nines are just under 1e38, within the single-precision limit of about 3.4e38;
    // one more nine gives nearly 1e39 and passes it.
    const QString huge = QString(38, u'9');
    // A comma already in the box counts as its separator, so "." after "9,5" is refused. A lone
    // "." is let in as the start of a number such as ".5", although it has no value yet.
    for (const Case& c : {Case{",", "12", "."}, Case{"/", "12", "."}, Case{"?", "12", "."},
                          Case{".", "", "."}, Case{"5", "12.", "5"}, Case{".", "1.2", nullptr},
                          Case{",", "1.", nullptr}, Case{".", "9,5", nullptr}, Case{"a", "12", nullptr},
                          Case{" ", "1", nullptr}, Case{"-", "", nullptr}, Case{"9", "", "9"}}) {
        const QString box = QString::fromLatin1(c.box);
        const auto kept = DiaryNumber::key(QChar::fromLatin1(*c.typed), box, static_cast<int>(box.size()));
        if (c.kept)
            EXPECT_EQ(kept, std::optional<QChar>(QChar::fromLatin1(*c.kept)))
                << c.typed << " after " << c.box;
        else
            EXPECT_FALSE(kept) << c.typed << " after " << c.box;
    }
    EXPECT_TRUE(DiaryNumber::key(u'9', huge.left(37), 37)) << "38 digits still draw";
    EXPECT_FALSE(DiaryNumber::key(u'9', huge, 38)) << "39 digits are beyond the charts";
    // A one followed by 301 zeros would still fit a double, so this refusal shows that the limit
    // is the single-precision one.
    EXPECT_FALSE(DiaryNumber::key(u'0', "1" + QString(300, u'0'), 301));
}

// Stored texts read with their first "." or a "," as the decimal comma;
// what the charts cannot draw is no number.
TEST(DiaryNumber, StoredTextsReadWithAPointOrACommaAndShowWithAComma) {
    const struct {
        const char* stored;
        std::optional<double> read;
    } cases[] = {
        {" 9.5 ", 9.5}, {"9,5", 9.5}, {"18", 18.0},  {".5", 0.5},   {"1e3", 1000.0}, {"", {}},
        {"   ", {}},    {".", {}},    {"9.5.1", {}}, {"9,5,1", {}}, {"9.5,1", {}},   {"nan", {}},
        {"inf", {}},    {"-inf", {}}, {"1e308", {}}, {"1e39", {}},  {"абв", {}},     {"1 000", {}},
    };
    // An exponent is read, so "1e3" is 1000, while "1e39" and "1e308" are finite doubles beyond
    // single precision and give no value. A second separator of either sort also leaves no value,
    // as in "9.5,1".
    for (const auto& c : cases)
        EXPECT_EQ(DiaryNumber::value(QString::fromLatin1(c.stored)), c.read) << c.stored;
    // This is 1e400, too large even for a double, and it must end as no value too.
    EXPECT_FALSE(DiaryNumber::value("1" + QString(400, u'0')));
    EXPECT_EQ(DiaryNumber::shown(9.5), "9,5");
    EXPECT_EQ(DiaryNumber::shown(18), "18");
    EXPECT_EQ(DiaryNumber::shown(9.7), "9,7");
    // value() tells a missing number from zero, chartValue() does not: an empty text and a lone
    // "." both become 0.
    EXPECT_EQ(PhysicalForm::chartValue(""), 0);
    EXPECT_EQ(PhysicalForm::chartValue("12.5"), 12.5);
    EXPECT_EQ(PhysicalForm::chartValue("12,5"), 12.5);
    EXPECT_EQ(PhysicalForm::chartValue("."), 0);
}

namespace {
// Builds a calendar row of full width in which the cells not given stay blank. Kinds and scores
// are separate lists, so a test can pair a kind with a blank or unreadable score.
QStringList row(const QString& date, const QString& place, const QString& ball, const QStringList& kinds = {},
                const QStringList& scores = {}) {
    QStringList r;
    // Setting a cell by index needs an existing element, so all ColumnCount cells are added before
    // one is set.
    for (int c = 0; c < AnalysisCalendar::ColumnCount; ++c)
        r << QString();
    r[AnalysisCalendar::DateFrom] = date;
    r[AnalysisCalendar::Place] = place;
    r[AnalysisCalendar::Ball] = ball;
    // Kinds are numbered from 1 but the list from 0: kinds.at(0) goes to kindColumn(1).
    for (int k = 1; k <= kinds.size(); ++k)
        r[AnalysisCalendar::kindColumn(k)] = kinds.at(k - 1);
    for (int k = 1; k <= scores.size(); ++k)
        r[AnalysisCalendar::scoreColumn(k)] = scores.at(k - 1);
    return r;
}
} // namespace

TEST(AnalysisCharts, PeriodBarsSkipCompetitionsWithoutAWholePlace) {
    // Only "1" and "3" are whole places; the blank one and the range "1-3" give no bar, even
    // though both have a score.
    const std::vector<QStringList> calendar{row("01.10.2023", "1", "9.5"), row("05.10.2023", "", "8"),
                                            row("10.11.2023", "3", ""), row("12.12.2023", "1-3", "7")};
    const auto bars = AnalysisCharts::period(calendar);
    ASSERT_EQ(bars.size(), 2u);
    // The bar grows as the place improves: place 1 gives 50 and place 3 gives 48, which fits 51
    // minus the place. The info line shows the place itself, not this height.
    EXPECT_EQ(bars[0].place, 50);
    EXPECT_EQ(bars[0].score, 9.5);
    EXPECT_EQ(bars[0].calendarRow, 0);
    EXPECT_EQ(bars[1].place, 48);
    EXPECT_EQ(bars[1].score, 0) << "a blank score is charted as 0";
    EXPECT_EQ(bars[1].calendarRow, 2) << "the bar knows its competition past the one without a place";
    EXPECT_EQ(AnalysisCharts::periodInfo(bars[0]), "01.10.2023 Место: 1, Баллы: 9,5");
    EXPECT_EQ(AnalysisCharts::periodInfo(bars[1]), "10.11.2023 Место: 3, Баллы: 0");
}

TEST(AnalysisCharts, KindBarsAreTheKindsWithAScore) {
    // The second score is a single space and counts as blank, the third is empty, so two bars
    // remain. Each keeps its number from the row: the second bar is kind 4, not 2.
    const auto chart = AnalysisCharts::kinds(
        row("01.10.2023", "1", "", {"Мяч", "Лента", "", "Обруч"}, {"9.5", " ", "", "7"}));
    EXPECT_EQ(chart.date, "01.10.2023");
    ASSERT_EQ(chart.bars.size(), 2u);
    EXPECT_EQ(chart.bars[0].label, "Мяч");
    EXPECT_EQ(chart.bars[0].kind, 1);
    EXPECT_EQ(chart.bars[1].label, "Обруч");
    EXPECT_EQ(chart.bars[1].kind, 4);
    EXPECT_EQ(AnalysisCharts::kindInfo(chart.date, chart.bars[0]), "01.10.2023 Мяч, Баллы: 9,5");
}

// A score stored with a comma is drawn at its value; stored texts that are
// no drawable number (NaN, infinity, beyond single precision) draw nothing.
TEST(AnalysisCharts, StoredCommaScoresAreDrawnAndNoOddNumberReachesAChart) {
    // Unlike a blank score, a text that is no drawable number keeps its bar, at height 0, so all
    // four kinds appear.
    const auto chart = AnalysisCharts::kinds(
        row("01.10.2023", "1", "9,5", {"Мяч", "Лента", "Обруч", "Булавы"}, {"9,5", "nan", "1e308", "inf"}));
    ASSERT_EQ(chart.bars.size(), 4u);
    EXPECT_EQ(chart.bars[0].score, 9.5);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(chart.bars[i].score, 0) << chart.bars[i].label.toStdString();
    const auto bars =
        AnalysisCharts::period({row("01.10.2023", "1", "9,5"), row("02.10.2023", "2", "1e308")});
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].score, 9.5);
    EXPECT_EQ(bars[1].score, 0);
    EXPECT_EQ(AnalysisCharts::periodInfo(bars[0]), "01.10.2023 Место: 1, Баллы: 9,5");
}

TEST(HeightWeight, TheTableFollowsItsRuleAndThePictureHasItsSize) {
    // The step is not constant: 120 to 121 adds 0.5, but 120 to 135 adds 8, more than fifteen
    // halves, so a fixed step of 0.5 cannot replace the rule.
    EXPECT_EQ(HeightWeight::weight(120), 16);
    EXPECT_EQ(HeightWeight::weight(121), 16.5);
    EXPECT_EQ(HeightWeight::weight(135), 24);
    EXPECT_EQ(HeightWeight::weight(150), 33);
    EXPECT_EQ(HeightWeight::weight(179), 50);
    EXPECT_EQ(HeightWeight::weightText(121), "16,5");
    EXPECT_EQ(HeightWeight::picture().size(), QSize(387, 443));
}

TEST(DiaryTexts, LineEndsAreStoredAsCrLf) {
    EXPECT_EQ(DiaryTexts::toStored("a\nb\n"), "a\r\nb\r\n");
    // A CR LF pair must count as one line end; treating its two characters separately would give
    // "a\n\nb". A lone CR and a lone LF end a line as well.
    EXPECT_EQ(DiaryTexts::toBox("a\r\nb\rc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(DiaryTexts::pageOf("DIARY_TXT_KPP"), DiaryTexts::Kpp);
    // A text that is not the column name of a page gives no page, not a default one.
    EXPECT_FALSE(DiaryTexts::pageOf("GIRL_NAME; DROP TABLE GIRLS"));
}

TEST(DiaryFile, TextFilesGiveEveryLineWithItsEnd) {
    EXPECT_TRUE(DiaryFile::isTextFile("/a/b/Notes.TxT"));
    EXPECT_FALSE(DiaryFile::isTextFile("/a/b/notes.docx"));
    EXPECT_TRUE(DiaryFile::isTextFile("/a/b/txt")) << "only the last three characters count";
    // The last line gets an end when it lacks one, and gets no second when it has it, so both
    // inputs finish with a single CR LF.
    EXPECT_EQ(DiaryFile::textOfBytes("one\r\ntwo"), "one\r\ntwo\r\n");
    EXPECT_EQ(DiaryFile::textOfBytes("one\ntwo\n"), "one\r\ntwo\r\n");
    // The three leading bytes are the UTF-8 byte order mark and must not reach the text. The case
    // after this one starts with 0xA8, which cannot begin a UTF-8 character, so its bytes are read
    // as Windows-1251.
    EXPECT_EQ(DiaryFile::textOfBytes("\xEF\xBB\xBF"
                                     "Привет\n"),
              "Привет\r\n");
    // "Ёжик" in Windows-1251.
    EXPECT_EQ(DiaryFile::textOfBytes(QByteArray("\xA8\xE6\xE8\xEA")), "Ёжик\r\n");
    // No bytes means no lines, so no line end is added either.
    EXPECT_EQ(DiaryFile::textOfBytes(""), "");
}

TEST(DiaryFile, AFileThatCannotBeReadIsReportedWithItsNumber) {
    testenv::TestEnv env;
    try {
        DiaryFile::read(env.path("missing.txt"));
        // Reached only if read() returns normally; without it the test would pass when no error is
        // thrown.
        FAIL() << "no error";
    } catch (const sys::NumberedError& e) {
        EXPECT_EQ(e.number(), 53);
        // The message names the file alone, without its folder.
        EXPECT_EQ(e.description(), "Файл «missing.txt» не найден.");
    }
    QFile fake(env.path("fake.docx"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a document");
    // Closing writes the buffered bytes out, so read() finds a file that exists but is no
    // document. Just the type of the error is checked here, not its number.
    fake.close();
    EXPECT_THROW(DiaryFile::read(env.path("fake.docx")), sys::NumberedError);
}
