// The one rule every table and sheet is fitted by: lines filled as the
// office programs fill them, pieces found where they may break a line, and
// the width shared where the table comes out shortest.
#include "platform/office/TableFit.h"
#include "platform/office/LineBreaks.h"
#include "platform/office/TextLines.h"
#include "platform/office/TextWidth.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>

using namespace office;

namespace {

// A whole number from `low` to `high`, both included.
int uniformIn(std::mt19937& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

TextPiece word(float width, float blank = 2) {
    return {width, blank, TextPiece::Kind::Text};
}
TextPiece lineEnd() {
    return {0, 0, TextPiece::Kind::LineEnd};
}
TextPiece tab() {
    return {0, 0, TextPiece::Kind::Tab};
}

// A text of `words` pieces of `width` points, a blank of 2 between them.
std::vector<TextPiece> words(int count, float width) {
    return std::vector<TextPiece>(static_cast<size_t>(count), word(width));
}

// A table of one row per text, each in its own column cell; `columns` wide.
TableFit::Table table(const std::vector<std::vector<std::vector<TextPiece>>>& rows,
                      std::vector<double> preferred) {
    TableFit::Table t;
    t.preferred = preferred;
    t.total = std::accumulate(preferred.begin(), preferred.end(), 0.0);
    t.pad.assign(preferred.size(), 0);
    t.least.assign(preferred.size(), 0);
    for (const auto& row : rows) {
        TableFit::Row r;
        for (size_t c = 0; c < row.size(); ++c) {
            r.cells.push_back(static_cast<int>(t.cells.size()));
            TableFit::Cell cell;
            cell.pieces = row[c];
            cell.lineHeight = 10;
            for (const TextPiece& p : row[c])
                t.least[c] = std::max(t.least[c], static_cast<double>(p.width));
            t.cells.push_back(cell);
        }
        t.rows.push_back(r);
    }
    return t;
}

TextPiece afterSlash(TextPiece p) {
    p.afterSlash = true;
    return p;
}

// After a "/", the line ending after the blank before at piece `instead`.
TextPiece afterSlash(TextPiece p, int instead) {
    p.afterSlash = true;
    p.instead = instead;
    return p;
}

TextPiece at(TextPiece p, int start) {
    p.start = start;
    return p;
}

// The word after a tab, where no line may end.
TextPiece glued(TextPiece p) {
    p.glued = true;
    return p;
}

} // namespace

// Piece after piece while it fits, the blanks between them hanging at a
// line's end; a piece wider than a line on lines of its own; a paragraph of
// at least one line; tabs to the next stop.
TEST(TextLines, LinesAreFilledAsTheOfficeProgramsFillThem) {
    struct Case {
        const char* what;
        std::vector<TextPiece> pieces;
        double room;
        int lines;
    };
    const Case cases[] = {
        {"nothing", {}, 50, 1},
        {"two words that fit with their blank", {word(24), word(24)}, 50, 1},
        {"a blank that only hangs at the end", {word(24, 2), word(25, 30)}, 51, 1},
        {"one point too few", {word(24), word(25)}, 50, 2},
        {"a piece three lines wide", {word(10), word(140), word(10)}, 50, 5},
        {"paragraphs, an empty one among them", {word(10), lineEnd(), lineEnd(), word(10)}, 50, 3},
        {"a last paragraph mark, an empty paragraph after it", {word(10), lineEnd()}, 50, 2},
        {"tabs to the stops", {word(10), tab(), word(10), tab(), word(10)}, 50, 1},
        {"a tab past the line", {word(10), tab(), word(10), tab(), word(10)}, 45, 2},
        // A line ends after a "/" only where the first character after it
        // fits too; elsewhere at the place before, as LibreOffice's break
        // finder gives it.
        {"a piece that does not fit after another", {word(20), word(20), word(30)}, 45, 2},
        {"the same after a \"/\"", {word(20), word(20), afterSlash(word(30))}, 45, 3},
        // Where a blank stands before the link, the line ends after it
        // whether or not that first character fits; but not between a tab
        // and the word right after it.
        {"a link after a word",
         {word(20), word(5, 0), afterSlash(word(5, 0), 1), afterSlash(word(30, 0), 1)},
         38,
         3},
        {"a link right after a tab",
         {at(word(10), 0), at(tab(), 11), at(glued(word(10, 0)), 12), at(afterSlash(word(20, 0), 2), 22)},
         45,
         3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineCount(c.pieces, c.room, 20), c.lines) << c.what;
    // The rooms where the count changes, found to a twentieth of a point.
    const std::vector<TextPiece> text = words(6, 20); // 20 | 2 | 20 ...
    EXPECT_EQ(lineCount(text, 42, 20), 3);
    EXPECT_NEAR(tightRoom(text, 50, 20), 42, 0.06);
    EXPECT_NEAR(nextFewerLines(text, 42, 20), 64, 0.06);
    EXPECT_EQ(nextFewerLines(text, 200, 20), 0);
}

// The places where a line may break, as LibreOffice's own line-break finder
// gives them (asked through UNO): numbers joined by a hyphen break after it,
// times, scores and sums with a no-break space never; a path after each "\\".
TEST(LineBreaks, BreakWhereLibreOfficeBreaksALine) {
    const QString cases[] = {
        QStringLiteral("Преображенская-|Милославская |Евгения"),
        QStringLiteral("14.11.2026-|15.11.2026 |2012-|2013 |24.250 |12"),
        QStringLiteral("1:02:33,4 |12,5/13,0 |10\u00A0000 |руб."),
        QStringLiteral("https://|disk.yandex.ru/|d/|Protokol_Chempionata/|2027_programma.pdf"),
        QStringLiteral("см. |https://|disk.yandex.ru/|d/|Protokol_Chempionata"),
        QStringLiteral("C:\\|Users\\|Школа\\|протокол.docx"),
        QStringLiteral("+7 |(912) |345-|67-|89"),
        QStringLiteral("2008–|2009 |O'Connor-|Smith"),
        QStringLiteral("Классика |(90 |мин |+ |30 |сек/|ход)"),
    };
    for (const QString& marked : cases) {
        QString text = marked;
        text.remove(QLatin1Char('|'));
        const std::vector<bool> breaks = LineBreaks::of(text);
        QString found;
        for (qsizetype i = 0; i < text.size(); ++i)
            found += (breaks[static_cast<size_t>(i)] ? QStringLiteral("|") : QString()) + text[i];
        EXPECT_EQ(found, marked);
    }
}

// Words of letters and digits between spaces are broken without asking ICU:
// exactly where ICU's line breaking breaks them, over random such texts of
// Latin, Cyrillic and accented letters, digits and runs of spaces.
TEST(LineBreaks, PlainWordsBreakAsIcuBreaksThem) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> icuLines(
        icu::BreakIterator::createLineInstance(icu::Locale("ru", "RU"), status));
    ASSERT_TRUE(U_SUCCESS(status));
    const QString letters = QStringLiteral("aZqЖжёЁйЯ09ÀßéÿĀžƏɏЀѐҊӿ҂ѲӁ");
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = uniformIn(random, 2, 40);
        while (text.size() < length)
            text += uniformIn(random, 0, 3) == 0 ? QString(uniformIn(random, 1, 3), QLatin1Char(' '))
                                                 : QString(letters[uniformIn(random, 0, letters.size() - 1)]);
        const icu::UnicodeString alias(false, reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<int32_t>(text.size()));
        icuLines->setText(alias);
        std::vector<bool> expected(static_cast<size_t>(text.size()), false);
        for (int32_t p = icuLines->first(); p != icu::BreakIterator::DONE; p = icuLines->next())
            if (p > 0 && p < text.size())
                expected[static_cast<size_t>(p)] = true;
        ASSERT_EQ(LineBreaks::of(text), expected) << text.toStdString();
    }
}

// What a column must hold: a number joined by a dash as one, however the
// office program may break it; a long piece comes with parts at each of its
// characters, which add up to it; tabs and line ends are marks of their own.
TEST(TextWidth, PiecesHoldNumbersWholeAndCutLongWords) {
    TextWidth measure;
    CharFormat font;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(10);
    const auto held = [&](const QString& text) {
        QStringList widths;
        for (const HeldPiece& p : heldPieces(measure.pieces(font, text)))
            widths << QString::number(std::lround(p.width * 10));
        return widths.join(u' ');
    };
    const auto widths = [&](const QStringList& pieces) {
        QStringList out;
        for (const QString& p : pieces)
            out << QString::number(std::lround(measure.of(font, p) * 10));
        return out.join(u' ');
    };
    EXPECT_EQ(held(QStringLiteral("Сезон 2008-2009, 14.11.2026 - 15.11.2026 дети")),
              widths({QStringLiteral("Сезон"), QStringLiteral("2008-2009,"), QStringLiteral("14.11.2026 - 15.11.2026"),
                      QStringLiteral("дети")}));
    EXPECT_EQ(held(QStringLiteral("тел. 345-67-89, 2008–2009")),
              widths({QStringLiteral("тел."), QStringLiteral("345-67-89,"), QStringLiteral("2008–2009")}));

    const QString word = QStringLiteral("Капролактамовецпереподготовка");
    const std::vector<TextPiece> parts = measure.pieces(font, word + QStringLiteral(" да"));
    ASSERT_EQ(parts.size(), static_cast<size_t>(1 + word.size() + 1 + 2));
    EXPECT_EQ(parts[0].parts, word.size());
    EXPECT_GT(parts[0].blank, 0) << "the blank after the word";
    double sum = 0;
    for (size_t i = 1; i <= static_cast<size_t>(word.size()); ++i) {
        EXPECT_EQ(parts[i].kind, TextPiece::Kind::Part);
        EXPECT_EQ(parts[i].start, static_cast<int>(i - 1));
        sum += parts[i].width;
    }
    EXPECT_NEAR(sum, parts[0].width, 0.01);
    EXPECT_NEAR(parts[0].width, measure.of(font, word), 0.01);

    const std::vector<TextPiece> marks = measure.pieces(font, QStringLiteral("a\tb\nc"));
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_TRUE(marks[2].glued) << "a line ends before a tab, not after it";
    EXPECT_FALSE(marks[4].glued);
    EXPECT_EQ(marks[1].kind, TextPiece::Kind::Tab);
    EXPECT_EQ(marks[3].kind, TextPiece::Kind::LineEnd);
}

// The links of a text, with a scheme or beginning "www." in any case, from
// the first character after a blank to the next blank; nothing else is one.
// Blanks alone at a line's start, before a piece held up to a no-break
// space that does not fit beside them: Writer ends the line after two or
// more of them (they stand alone on it) but not after one (the piece is cut
// beside it). Lines as Writer laid them out at 7.5 pt in 156.2 pt.
TEST(TextWidth, TwoBlanksAloneEndALineWhereOneDoesNot) {
    TextWidth measure;
    CharFormat font;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(7.5);
    const QString piece = QStringLiteral("ehgj\u00A075611,Уюуи,55289,Н,rqp,rgygflmwh,Щыксэырг,dzoijkx,39231,74562");
    const struct {
        QString before;
        int lines;
    } cases[] = {
        {QStringLiteral("\n "), 3},
        {QStringLiteral("\n  "), 4},
        {QStringLiteral("\n   "), 4},
        {QStringLiteral("  "), 3},
        {QStringLiteral("   "), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineCount(measure.pieces(font, c.before + piece), 156.2), c.lines)
            << c.before.size() << " characters before";
}

TEST(TextWidth, LinksAreFoundWhereverTheyStand) {
    const struct {
        QString text;
        std::vector<std::pair<qsizetype, qsizetype>> links;
    } cases[] = {
        {QStringLiteral("Иванов И. И., 01.02.2003: с 10:30"), {}},
        {QStringLiteral("https://disk.yandex.ru/d/x"), {{0, 26}}},
        {QStringLiteral("см. WWW.Club.ru и ftp://a/b"), {{4, 15}, {18, 27}}},
        {QStringLiteral("адрес:\twww.a.ru"), {{7, 15}}},
        {QStringLiteral("www"), {}},
        {QStringLiteral("a:/b c://"), {{5, 9}}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links(c.text), c.links) << qPrintable(c.text);
}

// A piece wider than its line goes to a line of its own and is cut where
// each line is full, between its characters, as the office program cuts it;
// a piece that may not begin a line takes the line back to where it may end.
TEST(TextLines, ALongPieceIsCutWhereItsLinesAreFull) {
    std::vector<TextPiece> text = {word(20, 3), word(210, 4)};
    text.back().parts = 30;
    for (int i = 0; i < 30; ++i) {
        TextPiece part = word(7, 0);
        part.kind = TextPiece::Kind::Part;
        part.start = i;
        text.push_back(part);
    }
    text.push_back(word(10));
    // 30 characters of 7 points: 7 a line in 50 points, 5 lines after the word's own.
    EXPECT_EQ(lineCount(text, 50), 1 + 5);
    EXPECT_EQ(lineStarts(text, 50), (std::vector<size_t>{0, 1, 9, 16, 23, 30}));
    // Where the first line holds the word and all of the long piece, one line.
    EXPECT_EQ(lineCount(text, 247), 1);
    EXPECT_EQ(lineCount(text, 246), 2);

    // A tab, and a word glued to it: it goes with the tab to the next line.
    std::vector<TextPiece> tab = {word(30), {0, 0, TextPiece::Kind::Tab}, word(30)};
    tab.back().glued = true;
    EXPECT_EQ(lineStarts(tab, 60, 20), (std::vector<size_t>{0, 1}));
    tab.back().glued = false;
    EXPECT_EQ(lineStarts(tab, 60, 20), (std::vector<size_t>{0, 2}));
}

// Where no text wraps at the document's widths, they are kept as set.
// Where one does, the width goes where it lowers the table most: a column
// of single words gives up its room down to its widest word for a note.
TEST(TableFit, TheWidthGoesWhereItMakesTheTableShortest) {
    const std::vector<TextPiece> name = {word(30), word(40)};
    const std::vector<TextPiece> note = words(60, 20); // some 1,320 points of text
    {
        const TableFit::Table t = table({{name, {word(10)}}}, {150, 150});
        EXPECT_EQ(TableFit::share(t), (std::vector<double>{150, 150}));
    }
    const TableFit::Table t = table({{name, note}, {name, note}}, {200, 100});
    const std::vector<double> widths = TableFit::share(t);
    EXPECT_NEAR(widths[0] + widths[1], 300, 1e-6);
    // The note takes ten words a line from 218 points on: as short as it
    // gets, the name on one line.
    EXPECT_GE(widths[0], 72 - 1e-6);
    EXPECT_LE(widths[0], 82 + 1e-6);
    EXPECT_EQ(TableFit::height(t, widths), 2 * 6 * 10);
}

// Four cells of one row with the same note: the row is as high as the
// narrowest, so the width is shared alike; a row whose tallest cells tie in
// two columns is lowered by widening both at once.
TEST(TableFit, TiedCellsAreWidenedTogether) {
    const std::vector<TextPiece> note = words(80, 20);
    const TableFit::Table four = table({{note, note, note, note}}, {60, 90, 130, 144});
    const std::vector<double> widths = TableFit::share(four);
    // Four words a line from 86 points on: every cell at least that wide.
    EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 86 - 1e-6);
    EXPECT_EQ(TableFit::height(four, widths), 20 * 10);

    const std::vector<TextPiece> name = words(4, 30);
    const std::vector<TextPiece> coach = words(4, 30);
    const TableFit::Table tied = table({{name, coach, {word(10)}}, {name, coach, {word(10)}}}, {40, 40, 220});
    const std::vector<double> shared = TableFit::share(tied);
    EXPECT_EQ(TableFit::height(tied, shared), 20) << "each row on a line";
}

// Two sharings about as short: the one nearer the document's widths.
TEST(TableFit, OfSharingsAboutAsShortTheNearestTheDocumentsWins) {
    const TableFit::Table t = table({{words(3, 20), words(3, 20)}}, {120, 80});
    EXPECT_EQ(TableFit::share(t), (std::vector<double>{120, 80}));
}

// Where the pieces together are wider than the table, the widest of them
// breaks, then the next widest, until the rest fit: a word no column could
// hold asks for nothing, and the narrow columns keep theirs.
TEST(TableFit, PiecesWiderThanTheTableBreakWidestFirst) {
    const std::vector<std::vector<double>> pieces = {{10, 8}, {300, 60, 40}, {80, 75}};
    const std::vector<int> breaking = TableFit::breaking(pieces, 160);
    EXPECT_EQ(breaking, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(TableFit::leastOf(pieces, breaking), (std::vector<double>{10, 60, 80}));
    EXPECT_EQ(TableFit::breaking(pieces, 140), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TableFit::breaking(pieces, 500), (std::vector<int>{0, 0, 0}));
}

// Over tables drawn from a seed (names, notes of every length, single words),
// the sharing found is never much taller than the best of many random
// sharings that hold every piece whole, nor taller than the document's own.
TEST(TableFit, NoRandomSharingIsMuchShorter) {
    std::mt19937 random(20261216);
    const auto uniform = [&](int low, int high) { return uniformIn(random, low, high); };
    for (int round = 0; round < 40; ++round) {
        const int columns = uniform(2, 7);
        const int rows = uniform(1, 30);
        std::vector<std::vector<std::vector<TextPiece>>> cells;
        std::vector<int> kind(static_cast<size_t>(columns));
        for (int& k : kind)
            k = uniform(0, 2); // single words, names, notes
        for (int r = 0; r < rows; ++r) {
            std::vector<std::vector<TextPiece>> row;
            for (int c = 0; c < columns; ++c) {
                std::vector<TextPiece> text;
                const int count = kind[static_cast<size_t>(c)] == 0   ? 1
                                  : kind[static_cast<size_t>(c)] == 1 ? uniform(2, 4)
                                  : uniform(0, 1)                     ? uniform(1, 200)
                                                                      : uniform(1, 8);
                for (int w = 0; w < count; ++w)
                    text.push_back(word(static_cast<float>(uniform(8, 60)), 2.5f));
                row.push_back(text);
            }
            cells.push_back(row);
        }
        std::vector<double> preferred;
        for (int c = 0; c < columns; ++c)
            preferred.push_back(uniform(40, 160));
        const TableFit::Table t = table(cells, preferred);
        const double least = std::accumulate(t.least.begin(), t.least.end(), 0.0);
        if (least > t.total)
            continue;
        const std::vector<double> shared = TableFit::share(t);
        const double found = TableFit::height(t, shared);
        double best = std::numeric_limits<double>::max();
        for (int k = 0; k < 400; ++k) {
            std::vector<double> w(t.least);
            std::vector<double> share(static_cast<size_t>(columns));
            for (double& s : share)
                s = -std::log((random() + 1.0) / (static_cast<double>(std::mt19937::max()) + 2.0));
            const double sum = std::accumulate(share.begin(), share.end(), 0.0);
            for (int c = 0; c < columns; ++c)
                w[static_cast<size_t>(c)] += (t.total - least) * share[static_cast<size_t>(c)] / sum;
            best = std::min(best, TableFit::height(t, w));
        }
        EXPECT_LE(found, best * 1.02 + 1e-9) << "round " << round;
        EXPECT_NEAR(std::accumulate(shared.begin(), shared.end(), 0.0), t.total, 1e-6);
        for (int c = 0; c < columns; ++c)
            EXPECT_GE(shared[static_cast<size_t>(c)], t.least[static_cast<size_t>(c)] - 1e-6);
    }
}

namespace {

// A text of up to twelve pieces of every kind: words with and without
// blanks, glued or after a "/", tabs, line ends, and pieces cut into their
// characters where wider than a line (a no-break space among them).
std::vector<TextPiece> randomText(std::mt19937& random) {
    const auto uniform = [&](int low, int high) { return uniformIn(random, low, high); };
    std::vector<TextPiece> text;
    const int count = uniform(1, 12);
    for (int k = 0; k < count; ++k) {
        switch (uniform(0, 9)) {
        case 0:
            text.push_back(tab());
            break;
        case 1:
            text.push_back(lineEnd());
            break;
        case 2: { // a piece cut into its characters where it is wider than a line
            TextPiece p = word(0, static_cast<float>(uniform(0, 3)));
            p.parts = static_cast<std::uint16_t>(uniform(1, 6));
            p.glued = p.bound = uniform(0, 3) == 0;
            text.push_back(p);
            for (int part = 0; part < p.parts; ++part) {
                if (uniform(0, 5) == 0) {
                    text.push_back({0, 2.5f, TextPiece::Kind::Part});
                    continue;
                }
                const float w = static_cast<float>(uniform(3, 9));
                text[text.size() - 1 - static_cast<size_t>(part)].width += w;
                text.push_back({w, 0, TextPiece::Kind::Part});
            }
            break;
        }
        default: {
            TextPiece p = word(static_cast<float>(uniform(1, 80)) + 0.37f, static_cast<float>(uniform(0, 4)));
            p.afterSlash = uniform(0, 5) == 0;
            p.glued = uniform(0, 7) == 0;
            if (p.afterSlash && uniform(0, 1) == 0)
                p.instead = std::max(0, static_cast<int>(text.size()) - uniform(1, 3));
            text.push_back(p);
        }
        }
    }
    return text;
}

} // namespace

// In a room as wide as a text's longest line, or wider, the text takes the
// lines it takes in the widest room, whatever its pieces: the fitting counts
// such a cell's lines without filling them.
TEST(TextLines, NoLineBreaksFromTheLongestLineUnbrokenOn) {
    std::mt19937 random(20261217);
    for (int round = 0; round < 2000; ++round) {
        const std::vector<TextPiece> text = randomText(random);
        const double tabStop = uniformIn(random, 0, 1) ? 35.4 : 8;
        const double unbroken = unbrokenRoom(text, tabStop);
        const int fewest = lineCount(text, 1e9, tabStop);
        for (const double more : {0.0, 1e-9, 0.01, 3.0, 500.0})
            EXPECT_EQ(lineCount(text, unbroken + more, tabStop), fewest) << "round " << round << " +" << more;
    }
}

// No text takes fewer lines than its width fills where no piece of it is
// wider than the line: the fitting weighs a widening no further where even
// that few lines would not make it the best.
TEST(TextLines, NoTextTakesFewerLinesThanItsWidthFills) {
    // Ten words of 20 pt, two to a line of 45 pt: the bound is met.
    EXPECT_EQ(leastLines(bulkOf(words(10, 20)), 45), 5);
    EXPECT_EQ(lineCount(words(10, 20), 45), 5);
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<TextPiece> text = randomText(random);
        const double tabStop = uniformIn(random, 0, 1) ? 35.4 : 8;
        const TextBulk bulk = bulkOf(text);
        std::vector<double> rooms{bulk.widest, bulk.widest + 1e-9, bulk.width, bulk.width / 2,
                                  bulk.width / 3};
        for (int k = 0; k < 6; ++k)
            rooms.push_back(uniformIn(random, 1, 4000) / 20.0);
        for (const double room : rooms)
            EXPECT_GE(lineCount(text, room, tabStop), leastLines(bulk, room))
                << "round " << round << ", " << room;
    }
}

// Cells alike in a column are measured once for them all: a table whose rows
// repeat a few texts is shared exactly as when every cell is told apart (a
// piece's place in its text changes no line).
TEST(TableFit, CellsAlikeAreSharedAsWhenToldApart) {
    std::mt19937 random(17122026);
    const auto uniform = [&](int low, int high) { return uniformIn(random, low, high); };
    for (int round = 0; round < 12; ++round) {
        const int columns = uniform(2, 6);
        std::vector<std::vector<std::vector<TextPiece>>> texts(static_cast<size_t>(columns));
        for (auto& column : texts)
            for (int k = uniform(1, 4); k > 0; --k) {
                std::vector<TextPiece> text;
                for (int w = uniform(1, 12); w > 0; --w)
                    text.push_back(word(static_cast<float>(uniform(8, 60)), 2.5f));
                column.push_back(text);
            }
        std::vector<std::vector<std::vector<TextPiece>>> rows;
        for (int r = uniform(20, 300); r > 0; --r) {
            std::vector<std::vector<TextPiece>> row;
            for (const auto& column : texts)
                row.push_back(column[static_cast<size_t>(uniform(0, static_cast<int>(column.size()) - 1))]);
            rows.push_back(row);
        }
        std::vector<double> preferred;
        for (int c = 0; c < columns; ++c)
            preferred.push_back(uniform(40, 160));
        const TableFit::Table alike = table(rows, preferred);
        if (std::accumulate(alike.least.begin(), alike.least.end(), 0.0) > alike.total)
            continue;
        TableFit::Table apart = alike;
        for (size_t k = 0; k < apart.cells.size(); ++k)
            for (TextPiece& p : apart.cells[k].pieces)
                p.start = static_cast<std::int32_t>(k);
        EXPECT_EQ(TableFit::share(alike), TableFit::share(apart)) << "round " << round;
    }
}

// Where every column can be as wide as its cells' longest lines (pictures
// whole), every row takes its fewest lines; where all columns but one hold
// theirs at their least widths, that one takes all the width they leave.
// Tables of a row or three, so that one line more is more than "about as
// short" allows; margins, indents, pictures and rows of a set height counted.
TEST(TableFit, AShortestSharingKnownBeforehandIsTaken) {
    std::mt19937 random(17122027);
    const auto uniform = [&](int low, int high) { return uniformIn(random, low, high); };
    int known = 0, oneShort = 0;
    for (int round = 0; round < 400; ++round) {
        const int columns = uniform(1, 6);
        const bool onlyOne = round % 2 == 1;
        const int wrapping = uniform(0, columns - 1);
        TableFit::Table t;
        t.pad.resize(static_cast<size_t>(columns));
        for (double& pad : t.pad)
            pad = uniform(0, 6);
        t.least = t.pad;
        std::vector<double> wants = t.pad;
        for (int r = uniform(1, 3); r > 0; --r) {
            TableFit::Row row;
            row.exact = uniform(0, 9) == 0;
            row.least = row.exact ? uniform(5, 30) : uniform(0, 12);
            for (int c = 0; c < columns; ++c) {
                TableFit::Cell cell;
                cell.lineHeight = uniform(8, 14);
                cell.fixed = uniform(0, 3);
                cell.indent = uniform(0, 4);
                if (uniform(0, 7) == 0) {
                    cell.pictureWidth = uniform(20, 120);
                    cell.pictureHeight = uniform(20, 120);
                } else if (!onlyOne || c == wrapping) {
                    cell.pieces = randomText(random);
                } else {
                    cell.pieces = {word(static_cast<float>(uniform(5, 40)))};
                }
                const auto k = static_cast<size_t>(c);
                double widest = cell.pictureWidth;
                for (const TextPiece& p : cell.pieces)
                    widest = std::max(widest, static_cast<double>(p.width));
                const double room =
                    cell.pictureWidth > 0 ? cell.pictureWidth : unbrokenRoom(cell.pieces, cell.tabStop);
                if (!row.exact) {
                    t.least[k] = std::max(t.least[k], t.pad[k] + cell.indent + (onlyOne && c != wrapping ? room : widest));
                    wants[k] = std::max(wants[k], t.pad[k] + cell.indent + room);
                }
                row.cells.push_back(static_cast<int>(t.cells.size()));
                t.cells.push_back(cell);
            }
            t.rows.push_back(row);
        }
        const double least = std::accumulate(t.least.begin(), t.least.end(), 0.0);
        const double all = std::accumulate(wants.begin(), wants.end(), 0.0);
        // Now enough for every column, now short of it.
        t.total = onlyOne ? least + (all - least) * uniform(0, 100) / 100.0 : all + uniform(0, 60);
        for (int c = 0; c < columns; ++c)
            t.preferred.push_back(uniform(10, 200));
        // The shortest: every column as wide as it wants, or the one short
        // column with all the width the others leave at their least.
        std::vector<double> best = wants;
        if (t.total < all) {
            best = t.least;
            best[static_cast<size_t>(wrapping)] += t.total - least;
        }
        const double shortest = TableFit::height(t, best);
        const std::vector<double> shared = TableFit::share(t);
        EXPECT_LE(TableFit::height(t, shared), shortest * 1.02 + 1e-9) << "round " << round;
        EXPECT_NEAR(std::accumulate(shared.begin(), shared.end(), 0.0), t.total, 1e-6);
        for (int c = 0; c < columns; ++c)
            EXPECT_GE(shared[static_cast<size_t>(c)], t.least[static_cast<size_t>(c)] - 1e-6);
        ++(t.total < all ? oneShort : known);
    }
    EXPECT_GT(known, 100);
    EXPECT_GT(oneShort, 50);
}
