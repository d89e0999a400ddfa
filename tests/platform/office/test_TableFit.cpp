// The one rule every table and sheet is fitted by: lines filled as the
// office programs fill them, pieces found where they may break a line, and
// the width shared where the table comes out shortest.
#include "platform/office/TableFit.h"
#include "platform/office/TextLines.h"
#include "platform/office/TextWidth.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>

using namespace office;

namespace {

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
        {"a last paragraph mark closes no line", {word(10), lineEnd()}, 50, 1},
        {"tabs to the stops", {word(10), tab(), word(10), tab(), word(10)}, 50, 1},
        {"a tab past the line", {word(10), tab(), word(10), tab(), word(10)}, 45, 2},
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

// The places where a line may break, as the office programs find them.
TEST(TextWidth, PiecesBreakWhereTheOfficeProgramsBreakALine) {
    TextWidth measure;
    CharFormat font;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(10);
    const auto split = [&](const QString& text) {
        QStringList widths;
        for (const TextPiece& p : measure.pieces(font, text))
            widths << (p.kind == TextPiece::Kind::Text ? QString::number(std::lround(p.width))
                                                       : QStringLiteral("|"));
        return widths.join(u' ');
    };
    const auto width = [&](const QString& text) {
        return QString::number(std::lround(measure.of(font, text)));
    };
    struct Case {
        QString text;
        QStringList pieces;
    };
    const Case cases[] = {
        {QStringLiteral("Преображенская-Милославская Евгения"),
         {QStringLiteral("Преображенская-"), QStringLiteral("Милославская"), QStringLiteral("Евгения")}},
        {QStringLiteral("14.11.2026-15.11.2026 2012-2013 24.250 12"),
         {QStringLiteral("14.11.2026-15.11.2026"), QStringLiteral("2012-2013"), QStringLiteral("24.250"),
          QStringLiteral("12")}},
        {QStringLiteral("№") + QChar(0x00A0) + QStringLiteral("125") + QChar(0x2011) + QStringLiteral("к"),
         {QStringLiteral("№ 125-к")}},
        {withLinkBreaks(QStringLiteral("https://club.example.org/news/result?id=5")),
         {QStringLiteral("https://"), QStringLiteral("club."), QStringLiteral("example."),
          QStringLiteral("org/"), QStringLiteral("news/"), QStringLiteral("result?"), QStringLiteral("id="),
          QStringLiteral("5")}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const QString& piece : c.pieces)
            expected << width(piece);
        EXPECT_EQ(split(c.text), expected.join(u' ')) << c.text.toStdString();
    }
    EXPECT_EQ(split(QStringLiteral("a\tb\nc")), width(QStringLiteral("a")) + QStringLiteral(" | ") +
                                                    width(QStringLiteral("b")) + QStringLiteral(" | ") +
                                                    width(QStringLiteral("c")));
    // Only links get the breaks: a text without one is left as it is.
    EXPECT_EQ(withLinkBreaks(QStringLiteral("Оплата/взнос, 2026/12")),
              QStringLiteral("Оплата/взнос, 2026/12"));
    EXPECT_EQ(withLinkBreaks(QStringLiteral("см. www.club.example.org/a")).count(QChar(0x200B)), 4);
    EXPECT_EQ(withLinkBreaks(QStringLiteral("https://a.example.org/p-12_2026")),
              QStringLiteral("https://\u200Ba.\u200Bexample.\u200Borg/\u200Bp-\u2060") +
                  QStringLiteral("12_\u200B2026"));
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
    const auto uniform = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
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
