// LibreOffice judges the measure the documents are fitted by: random cell
// texts of every kind a document meets, at random widths and sizes, written
// into Word table cells and sheet cells by the program's own writers, laid out
// by LibreOffice itself (Writer's lines, Calc's optimal row height, asked
// through python3-uno) and by the program's measure. Every difference is
// printed.
#include "platform/office/SheetFit.h"
#include "platform/office/TextLines.h"
#include "platform/office/TextWidth.h"
#include "platform/office/WordDocument.h"
#include "platform/office/WordTable.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"

#include "support/LibreOfficeLayout.h"
#include "support/PaperPrint.h"
#include "support/RandomTexts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace office;

namespace {

struct Case {
    QString text;
    QString font;
    double size = 10;
    double width = 100; // points
};

std::vector<Case> cases(std::uint64_t seed, int count) {
    school::Random random(seed);
    const QStringList fonts{QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Calibri")};
    std::vector<Case> out;
    for (int i = 0; i < count; ++i) {
        Case c;
        c.text = randomtext::text(random);
        // Now and then a long note.
        if (random.chance(15))
            while (c.text.size() < random.between(400, 3000))
                c.text += QLatin1Char(' ') + randomtext::text(random);
        c.font = fonts[random.below(4) == 0 ? random.between(1, 2) : 0];
        c.size = random.between(14, 28) / 2.0;
        c.width = random.between(30, 400);
        out.push_back(c);
    }
    return out;
}

// The workbook's rows as written and as Calc's optimal height sets them.
std::vector<std::vector<libreoffice::SheetHeights>> calcRows(Workbook& book) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cells.xlsx"));
    book.save(file);
    return libreoffice::calcHeights({file});
}

// A Word cell as written, measured: the lines the measure gives its text at
// its columns' width less its margins, in its first font.
struct Measured {
    int lines = 0;
    double room = 0;
    CharFormat font;
};
Measured measured(TextWidth& measure, const paper::WordTable& t, const paper::WordCell& cell) {
    Measured m;
    for (const paper::Paragraph& p : cell.paragraphs)
        if (!p.font.empty()) {
            m.font = p.font[0];
            break;
        }
    double width = 0;
    for (int g = cell.column; g < cell.column + cell.span; ++g)
        width += t.grid[static_cast<size_t>(g)];
    m.room = width - cell.marginLeft - cell.marginRight;
    m.lines = lineCount(measure.pieces(m.font, cell.text()), m.room);
    return m;
}

// A Word document saved as `name`, as Writer lays its tables' cells out
// (each table's rows, each cell's lines) and as it was written.
struct Laid {
    std::vector<libreoffice::TableLines> writer;
    paper::WordLayout layout;
};
Laid laidOut(const WordDocument& doc, const QTemporaryDir& dir, const QString& name) {
    const QString file = dir.filePath(name);
    doc.save(file);
    Laid laid;
    auto lines = libreoffice::writerLines({file});
    if (lines.size() == 1)
        laid.writer = std::move(lines[0]);
    laid.layout = paper::readWord(file);
    return laid;
}

QString shown(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QChar(0x00A0), QLatin1Char('~'));
}

// The cases written twenty a sheet, in one column of the sheet's first
// case's width, each row fitted; against Calc's optimal heights.
struct SheetCounts {
    int rows = 0, cut = 0, same = 0, fewer = 0, more = 0, lowerByPoints = 0;
    int counted() const { return rows - cut; }
};
SheetCounts sheetRowsAgainstCalc(const std::vector<Case>& all) {
    constexpr int kRows = 20;
    constexpr double kCalcLeast = 0.45 / 2.54 * 72;
    Workbook book;
    std::vector<CellStyle> styles;
    for (size_t k = 0; k < all.size(); ++k) {
        const int sheet = static_cast<int>(k) / kRows;
        Worksheet& s = sheet < book.sheetCount() ? book.sheet(sheet) : book.addSheet(QStringLiteral("S%1").arg(sheet));
        const int row = static_cast<int>(k) % kRows + 1;
        const Case& c = all[k];
        s.setText(row, 1, c.text);
        s.cell(row, 1)
            .setWrapText(true)
            .setFontName(c.font == QStringLiteral("Calibri") ? QString() : c.font)
            .setFontSize(c.size);
        CellStyle style;
        style.fontName = c.font == QStringLiteral("Calibri") ? QString() : c.font;
        style.fontSize = c.size;
        styles.push_back(style);
        if (row == 1)
            s.setColumnWidth(1, c.width / 6);
        if (row == kRows || k + 1 == all.size())
            s.autoFitRows(1, row);
    }
    SheetCounts n;
    const auto lo = calcRows(book);
    if (lo.size() != 1)
        return n;
    for (size_t sheet = 0; sheet < lo[0].size(); ++sheet) {
        for (const libreoffice::RowHeight& r : lo[0][sheet].rows) {
            const size_t k = sheet * kRows + static_cast<size_t>(r.row - 1);
            if (k >= all.size())
                continue;
            ++n.rows;
            const double width = all[sheet * kRows].width / 6;
            const double pitch = SheetFit::lineHeight(styles[k]);
            const int ours = SheetFit::lines(styles[k], all[k].text, width);
            // Calc sets no row lower than its standard 0.45 cm, however
            // small its one line.
            const int theirs = r.optimal < kCalcLeast + 0.1
                                   ? 1
                                   : std::max(1, static_cast<int>(std::lround((r.optimal - 1.5) / pitch)));
            const char* what = nullptr;
            if (r.optimal > r.written + 1 && r.written >= 390) {
                ++n.cut;
                what = "cut at the tallest row";
            } else if (ours == theirs) {
                ++n.same;
            } else {
                (ours < theirs ? n.fewer : n.more)++;
                what = ours < theirs ? "fewer" : "more";
            }
            if (r.optimal > r.written + 3 && r.written < 390)
                ++n.lowerByPoints;
            if (what)
                std::printf("%s: %d lines, Calc %d (written %.2f pt, Calc %.2f pt); %.1f characters, %s %.1f pt: %s\n",
                            what, ours, theirs, r.written, r.optimal, width, qPrintable(all[k].font), all[k].size,
                            qPrintable(shown(all[k].text)));
        }
    }
    std::printf("Sheet rows: %d, %d cut at the tallest row; of the others the same lines as Calc %d (%.1f %%), "
                "fewer %d, more %d; lower than Calc's optimal height by more than 3 pt: %d\n",
                n.rows, n.cut, n.same, 100.0 * n.same / std::max(n.counted(), 1), n.fewer, n.more, n.lowerByPoints);
    return n;
}

} // namespace

// Each case a table of one cell. Writer's lines against the measure's at the
// column's width less its margins, as the document was written.
TEST(LibreOfficeMeasure, WordCellsTakeTheLinesWriterLaysOut) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    const std::vector<Case> all = cases(1, 1500);
    QTemporaryDir dir;
    WordDocument doc;
    for (const Case& c : all) {
        doc.font().name = c.font;
        doc.font().setSize(c.size);
        WordTable& t = doc.addTable(1, 1);
        t.setColumnWidth(1, c.width);
        t.cell(1, 1).setText(c.text);
        doc.typeParagraph();
    }
    const auto [lo, layout] = laidOut(doc, dir, QStringLiteral("cells.docx"));
    ASSERT_EQ(lo.size(), layout.tables.size());
    TextWidth measure;
    int same = 0, fewer = 0, more = 0;
    for (size_t k = 0; k < layout.tables.size(); ++k) {
        const paper::WordTable& t = layout.tables[k];
        const paper::WordCell& cell = t.rows[0].cells[0];
        const auto [ours, room, font] = measured(measure, t, cell);
        const int theirs = lo[k][0][0];
        if (ours == theirs) {
            ++same;
            continue;
        }
        (ours < theirs ? fewer : more)++;
        std::printf("%s: %d lines, Writer %d; %.1f pt, %s %.1f pt: %s\n", ours < theirs ? "fewer" : "more", ours,
                    theirs, room, qPrintable(font.name), font.size(), qPrintable(shown(cell.text())));
    }
    std::printf("Word cells: %zu; the same lines %d (%.1f %%), fewer %d, more %d\n", layout.tables.size(), same,
                100.0 * same / static_cast<double>(layout.tables.size()), fewer, more);
    EXPECT_GE(same, static_cast<int>(layout.tables.size() * 99 / 100));
    EXPECT_EQ(fewer, 0);
}

// Twenty texts a sheet, in one column of one width, so that no sharing of the
// width among columns changes it; each row written as the program fits it,
// against the height Calc's own optimal height gives it (set on a copy: a
// workbook opened read-only keeps its heights whatever is asked of it). The
// lines each takes: the measure's, and Calc's from its height (its lines
// in whole pixels and 1.5 pt about them). A row the text would make taller
// than a row may be is cut by design and counted apart. Where Calc's optimal
// height counts a line more than the measure, it is mostly a word wider than
// its column, which Calc's screen layout cuts into one part more than its
// print does (the row holds what prints).
TEST(LibreOfficeMeasure, SheetRowsAreAsHighAsCalcsOptimalHeight) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    const std::vector<Case> all = cases(2, 800);
    const SheetCounts n = sheetRowsAgainstCalc(all);
    EXPECT_EQ(n.rows, static_cast<int>(all.size()));
    // Fewer lines than Calc's may be text cut on paper: a row in two hundred
    // at most, and the same lines as Calc's in 99 rows of 100.
    EXPECT_LE(n.lowerByPoints, n.counted() / 200);
    EXPECT_LE(n.fewer, n.counted() / 200);
    EXPECT_GE(n.same, n.counted() * 99 / 100);
}

// The room a column leaves its text: in columns from 5 to 67 characters
// wide, words of every width from a few pixels short of the room the
// measure counts to a few over it, each alone in its row; a word the
// measure holds on one line Calc holds on one line, and the others it cuts.
TEST(LibreOfficeMeasure, SheetColumnsLeaveTheirTextCalcsRoom) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    school::Random random(11);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    CellStyle style;
    style.fontName = QStringLiteral("Times New Roman");
    style.fontSize = 10;
    Workbook book;
    std::vector<double> widths;
    std::vector<std::vector<QString>> words;
    for (double width = 5; width < 67; width += 0.9) {
        Worksheet& s = widths.empty() ? book.sheet() : book.addSheet(QStringLiteral("S%1").arg(widths.size()));
        // A word a letter longer at a time: the last eight the measure
        // holds on one line and the first four it cuts.
        std::vector<QString> grown;
        QString word;
        int cut = 0;
        while (cut < 4) {
            word += letters[random.below(26)];
            grown.push_back(word);
            cut += SheetFit::lines(style, word, width) > 1 ? 1 : 0;
        }
        const std::vector<QString> column(grown.end() - std::min<std::ptrdiff_t>(12, std::ssize(grown)), grown.end());
        for (int r = 0; r < static_cast<int>(column.size()); ++r) {
            s.setText(r + 1, 1, column[static_cast<size_t>(r)]);
            s.cell(r + 1, 1).setWrapText(true).setFontName(style.fontName).setFontSize(style.fontSize);
        }
        s.setColumnWidth(1, width);
        s.autoFitRows(1, static_cast<int>(column.size()));
        widths.push_back(width);
        words.push_back(std::move(column));
    }
    const auto lo = calcRows(book);
    ASSERT_EQ(lo.size(), 1u);
    ASSERT_EQ(lo[0].size(), widths.size());
    const double pitch = SheetFit::lineHeight(style);
    int counted = 0, same = 0, fewer = 0;
    for (size_t k = 0; k < widths.size(); ++k)
        for (const libreoffice::RowHeight& r : lo[0][k].rows) {
            if (r.row < 1 || r.row > static_cast<int>(words[k].size()))
                continue;
            const QString& word = words[k][static_cast<size_t>(r.row - 1)];
            const int ours = std::min(SheetFit::lines(style, word, widths[k]), 2);
            const int theirs = r.optimal < pitch * 1.5 + 1.5 ? 1 : 2;
            ++counted;
            if (ours == theirs) {
                ++same;
                continue;
            }
            fewer += ours < theirs ? 1 : 0;
            std::printf("%s: %d lines, Calc %d; %.1f characters: %s\n", ours < theirs ? "fewer" : "more", ours, theirs,
                        widths[k], qPrintable(word));
        }
    std::printf("Words about the room: %d; the same lines as Calc %d (%.1f %%), fewer %d\n", counted, same,
                100.0 * same / std::max(counted, 1), fewer);
    EXPECT_GE(same, counted * 99 / 100);
    EXPECT_LE(fewer, counted / 200);
}

// Words joined by tabs, blanks before and after them, in columns from a few
// characters to a tab stop's width and more: where Calc ends a line at a
// tab, how far its stops stand, what the blanks after a tab take.
TEST(LibreOfficeMeasure, SheetRowsWithTabsAreAsHighAsCalcsOptimalHeight) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    school::Random random(7);
    const QStringList joins{QStringLiteral("\t"), QStringLiteral(" \t"), QStringLiteral("\t "), QStringLiteral(" "),
                            QStringLiteral(" "), QStringLiteral(" ")};
    std::vector<Case> all;
    for (int i = 0; i < 600; ++i) {
        Case c;
        const int words = random.between(2, 11);
        for (int w = 0; w < words; ++w) {
            for (int k = random.between(1, 10); k > 0; --k)
                c.text += QChar(u'a' + random.below(26));
            if (w + 1 < words)
                c.text += random.pick(joins);
        }
        if (!c.text.contains(QLatin1Char('\t')))
            c.text.insert(random.below(static_cast<int>(c.text.size())), QLatin1Char('\t'));
        c.font = QStringLiteral("Times New Roman");
        c.size = random.between(10, 14);
        c.width = 6 * random.between(4, 33);
        all.push_back(c);
    }
    const SheetCounts n = sheetRowsAgainstCalc(all);
    EXPECT_EQ(n.rows, static_cast<int>(all.size()));
    EXPECT_EQ(n.fewer, 0);
    EXPECT_EQ(n.lowerByPoints, 0);
    EXPECT_GE(n.same, n.counted() * 99 / 100);
}

// Columns fitted to their texts, two a sheet (a name and a note beside it,
// sharing their width), twenty rows, every row fitted: the rows are written
// as high as Calc's optimal height for what the columns were made to hold.
TEST(LibreOfficeMeasure, FittedSheetColumnsHoldTheirRowsAsCalcLaysThemOut) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    const std::vector<Case> all = cases(3, 1200);
    constexpr int kRows = 20;
    Workbook book;
    for (size_t k = 0; k < all.size(); k += 2 * kRows) {
        Worksheet& s = k == 0 ? book.sheet() : book.addSheet(QStringLiteral("S%1").arg(k));
        for (int row = 1; row <= kRows && k + 2 * row <= all.size(); ++row)
            for (int column = 1; column <= 2; ++column) {
                const Case& c = all[k + 2 * static_cast<size_t>(row - 1) + static_cast<size_t>(column - 1)];
                // The names' column without the long notes.
                s.setText(row, column, column == 1 ? c.text.left(60) : c.text);
                s.cell(row, column).setFontName(c.font == QStringLiteral("Calibri") ? QString() : c.font).setFontSize(c.size);
            }
        s.autoFitColumns(1, 2);
        s.autoFitRows(1, kRows);
    }
    const auto lo = calcRows(book);
    ASSERT_EQ(lo.size(), 1u);
    int rows = 0, lower = 0;
    for (const libreoffice::SheetHeights& sheet : lo[0])
        for (const libreoffice::RowHeight& r : sheet.rows) {
            ++rows;
            if (r.optimal > r.written + 3 && r.written < 390) {
                ++lower;
                std::printf("%s, row %d: written %.2f pt, Calc %.2f pt\n", qPrintable(sheet.name), r.row, r.written,
                            r.optimal);
            }
        }
    std::printf("Fitted rows: %d, lower than Calc's optimal height by more than 3 pt: %d\n", rows, lower);
    EXPECT_EQ(rows, static_cast<int>(all.size() / 2));
    // A row in two hundred at most, as in the rows above: a long text that
    // Calc's screen layout counts a line longer than the measure.
    EXPECT_LE(lower, rows / 200);
}

// Word tables fitted by the program (names, groups and notes sharing the
// width, the text size chosen with it): the sharing narrows a column to the
// edge of a line's width, and there Writer lays out every cell in the lines
// the program planned, none more.
TEST(LibreOfficeMeasure, FittedWordColumnsHoldTheirLinesAsWriterLaysThemOut) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    const QStringList surnames = {QStringLiteral("Крестовоздвиженская-Константинопольская"),
                                  QStringLiteral("Преображенская"),
                                  QStringLiteral("Милославская-Воскресенская"),
                                  QStringLiteral("Ким"),
                                  QStringLiteral("Переяславская-Добровольская"),
                                  QStringLiteral("O'Connor-Smith"),
                                  QStringLiteral("Лебедева"),
                                  QStringLiteral("Мамедов Ильхам Гейдар оглы")};
    const QStringList given = {QStringLiteral("Варвара Валентиновна"),
                               QStringLiteral("Александра Игоревна"),
                               QStringLiteral("Ия"),
                               QStringLiteral("Елизавета Святославовна"),
                               QStringLiteral("Jean-Baptiste"),
                               QStringLiteral("Ульяна Константиновна")};
    const QStringList groups = {
        QStringLiteral("Группа спортивного совершенствования второго года обучения (юниорки)"),
        QStringLiteral("УТГ-3 (юниорки)"), QStringLiteral("Старшая-2"),
        QStringLiteral(
            "Группа начальной подготовки первого года обучения, мальчики и девочки 2018-2019 г.р."),
        QStringLiteral("Открытое первенство Нижегородской области")};
    school::Random random(7);
    QTemporaryDir dir;
    WordDocument doc;
    constexpr int kTables = 16, kRows = 24, kColumns = 7;
    for (int k = 0; k < kTables; ++k) {
        doc.font().name = k % 4 == 3 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
        doc.font().setSize(random.between(18, 24) / 2.0);
        WordTable& t = doc.addTable(kRows, kColumns);
        for (int r = 1; r <= kRows; ++r) {
            t.cell(r, 1).setText(QString::number(r));
            t.cell(r, 2).setText(random.pick(surnames) + QLatin1Char(' ') + random.pick(given));
            t.cell(r, 3).setText(QStringLiteral("%1.%2.20%3")
                                     .arg(random.between(10, 28))
                                     .arg(random.between(10, 12))
                                     .arg(random.between(10, 19)));
            t.cell(r, 4).setText(random.pick(groups));
            t.cell(r, 5).setText(random.pick(given) + QLatin1Char(' ') + random.pick(surnames));
            t.cell(r, 6).setText(QStringLiteral("%1:%2:%3,%4")
                                     .arg(random.between(0, 2))
                                     .arg(random.between(10, 59))
                                     .arg(random.between(10, 59))
                                     .arg(random.between(0, 9)));
            t.cell(r, 7).setText(random.chance(50) ? randomtext::text(random, 80) : QString());
        }
        doc.typeParagraph();
    }
    const auto [lo, layout] = laidOut(doc, dir, QStringLiteral("fitted.docx"));
    ASSERT_EQ(lo.size(), layout.tables.size());
    TextWidth measure;
    int cells = 0, fewer = 0, more = 0;
    for (size_t k = 0; k < layout.tables.size(); ++k) {
        const paper::WordTable& t = layout.tables[k];
        for (size_t r = 0; r < t.rows.size(); ++r)
            for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
                const paper::WordCell& cell = t.rows[r].cells[c];
                const auto [ours, room, font] = measured(measure, t, cell);
                const int theirs = lo[k][r][c];
                ++cells;
                if (ours == theirs)
                    continue;
                (ours < theirs ? fewer : more)++;
                std::printf("table %zu, row %zu, column %zu: %d lines, Writer %d; %.2f pt, %s %.1f pt: %s\n",
                            k + 1, r + 1, c + 1, ours, theirs, room, qPrintable(font.name), font.size(),
                            qPrintable(shown(cell.text())));
            }
    }
    std::printf("Fitted Word cells: %d; a line fewer than Writer %d, more %d\n", cells, fewer, more);
    EXPECT_EQ(cells, kTables * kRows * kColumns);
    EXPECT_EQ(fewer, 0);
}
