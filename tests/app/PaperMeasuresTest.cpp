// The measures of documents on paper that two commits are compared by: what
// a sheet prints (never a collapsed group's rows), at which font, and which
// of its words a line broke rather than its row cut.
#include "support/PaperMeasures.h"
#include "platform/office/Workbook.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

libreoffice::PdfWord word(const QString& text, int line, int page = 1) {
    libreoffice::PdfWord w;
    w.text = text;
    w.page = page;
    w.line = line;
    return w;
}

} // namespace

// A piece is split when the end of one line and the start of the next
// make it; a piece its row cut, or printed whole, is not; nor are two
// words that meet only across a page.
TEST(PaperMeasuresTest, AWordIsBrokenWhereTwoLinesMakeIt) {
    const QString word40 = u"Гиперэкстензионносгибательнокоординационный"_s;
    struct Case {
        const char* what;
        QStringList written;
        std::vector<libreoffice::PdfWord> printed;
        QStringList split;
    };
    const Case cases[] = {
        {"over two lines",
         {u"Упражнение "_s + word40},
         {word(u"Упражнение"_s, 1), word(word40.left(20), 1), word(word40.mid(20), 2)},
         {word40}},
        {"whole", {u"Упражнение "_s + word40}, {word(u"Упражнение"_s, 1), word(word40, 2)}, {}},
        {"cut by its row", {u"Журнал взносов: начат"_s}, {word(u"Журнал"_s, 1)}, {}},
        {"across a page", {word40}, {word(word40.left(20), 1, 1), word(word40.mid(20), 2, 2)}, {}},
        {"twice, once broken",
         {word40, word40},
         {word(word40, 1), word(word40.left(9), 2), word(word40.mid(9), 3)},
         {word40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paper::splitWords(c.written, c.printed), c.split) << c.what;
}

// Words that touch on a line are one word: pdftotext parts "125-к" of a
// non-breaking hyphen into three. Words apart, or on two lines, stay apart.
TEST(PaperMeasuresTest, WordsThatTouchAreOne) {
    const auto at = [](const QString& text, int line, double left, double right) {
        libreoffice::PdfWord w = word(text, line);
        w.left = left;
        w.right = right;
        return w;
    };
    QStringList joined;
    for (const libreoffice::PdfWord& w : paper::joinTouching(
             {at(u"№"_s, 1, 312.2, 323.6), at(u"125"_s, 1, 326.7, 344.7), at(u"-"_s, 1, 344.7, 348.7),
              at(u"к"_s, 1, 348.7, 354.5), at(u"Зачислить"_s, 2, 354.5, 400)}))
        joined << w.text;
    EXPECT_EQ(joined, (QStringList{u"№"_s, u"125-к"_s, u"Зачислить"_s}));
}

// A sheet prints its cells' texts and numbers in their own fonts, but
// not the rows of a collapsed group; a sheet not fitted to the page
// prints at its own size.
TEST(PaperMeasuresTest, ASheetPrintsItsShownCellsInTheirFonts) {
    testenv::TestEnv env;
    office::Workbook book;
    office::Worksheet& sheet = book.sheet();
    sheet.setText(1, 1, u"Спортсмен"_s);
    sheet.range(1, 1, 1, 1).setFontSize(14).setBold();
    sheet.setNumber(2, 1, 12500);
    sheet.setText(3, 1, u"Скрытая строка"_s);
    sheet.setText(4, 2, u"Ещё скрытая"_s);
    sheet.setText(5, 1, u"После группы"_s);
    sheet.groupRows(3, 4, true);
    const QString path = env.path(u"cells.xlsx"_s);
    book.save(path);

    QStringList shown;
    for (const paper::SheetCell& cell : paper::printedCells(path)) {
        shown << u"%1,%2:%3"_s.arg(cell.row).arg(cell.column).arg(cell.text);
        if (cell.row == 1) {
            EXPECT_EQ(cell.fontSize, 14);
            EXPECT_TRUE(cell.bold);
        } else {
            EXPECT_EQ(cell.fontSize, 11);
            EXPECT_FALSE(cell.bold);
        }
    }
    EXPECT_EQ(shown, (QStringList{u"1,1:Спортсмен"_s, u"2,1:"_s, u"5,1:После группы"_s}));
    EXPECT_EQ(paper::printedZoom(path, {}, {}), 1.0);
}
