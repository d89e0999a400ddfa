#pragma once

#include "support/LibreOfficeLayout.h"
#include "support/PaperPrint.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace school {
struct Written;
}

// What every printed table and sheet must show, whatever text a school puts
// in it: each check reads one printed document (its file, the PDF of its
// probe, see PaperPrint.h) and returns its violations, one readable line each,
// naming the document, the page and the text.
//
// The checks need a GUI application (the fonts are measured as the office
// program draws them) and LibreOffice, pdftohtml, pdfimages and pdftoppm.
namespace paper {

// A document to check, as written.
struct Document {
    QString name; // its file's base name, stable between runs
    QString file; // .docx or .xlsx
    // The same document written from the same school with every link a short
    // word; empty when it holds no link.
    QString variant;
    // Word: the size, points, its builder sets each table's text at, by table
    // (the last value: every table after); empty: not known, and the text's
    // size is not checked.
    std::vector<double> tableSizes;
    // Every text the school typed into it, as typed: what its stored text
    // may hold beyond the document's own words.
    QStringList typed;
};

// A document printed: the file read back and its probe's PDF.
struct Print {
    QString name;
    QString file;
    bool word = false;
    WordLayout layout; // Word
    SheetLayout sheet; // Excel
    Printed printed;
    std::vector<double> tableSizes;
    double ownSize(int table) const;
};

// The sharings of a Word document's tables to print beside it: for each
// table, the `count` shortest of many random sharings of its width in which
// every piece is whole (by a plain measure of its lines), the k-th sharing of
// every table in the k-th copy. A table whose own widths the measure finds
// within 5 % of its shortest sharing is not printed again (the check on paper
// allows 10 %): that keeps the prints few.
std::vector<Sharing> shortestSharings(const WordLayout& layout, int count, quint64 seed);

// 1. A word of letters that the widest column of its table can hold at the
//    table's printed size prints whole. A link asks no width: LibreOffice
//    cuts it where its line is full, and the rows' heights count that.
QStringList wordsWhole(const Print& print);
// 2. Links take no room: the document prints at the size of its variant (each
//    link a short word), on at most one page more, and every word the variant
//    printed whole prints whole. A violation of pages ends with how many
//    more in percent, "(5.6 % more)".
QStringList linksTakeNoRoom(const Print& print, const Print& variant);
// 3. Every page from the first table's start to the last table's end carries a
//    data row's own words: none holds only headings, captions or repeated name
//    columns (but a page over pages across whose rows hold nothing in its
//    columns: the file has no data there to print).
QStringList noPageOfHeadingsAlone(const Print& print);
// 4. A row split over pages leaves at least three of its lines on each page;
//    no page before a table's end is left more than half empty for a row kept
//    whole; no row is over half a page high (a Word row's longer text is
//    written as rows of a few lines each, a sheet's row is cut at half a
//    page).
QStringList rowsOverPages(const Print& print);
// 5. A table's text is set smaller than its document set it only when its
//    lines do not all fit its width at that size, each whole on one line (a
//    table whose every line fits takes no more lines at its own size than at
//    a smaller one, and the size is chosen with the sharing: the largest
//    whose table is not much longer than the smallest size's); a workbook
//    prints at 60 % or more, and one page wide at no zoom at which its rows
//    take more paper than the rule allows: more than a tenth (and a quarter
//    of a page) over the least zoom's, grown by the ratio of the zooms
//    squared (the least zoom's paper as the shortest of random sharings of
//    its width makes it; a twentieth to spare for the measures' difference).
QStringList textSmallerOnlyWhenNeeded(const Print& print);
// 6. No table is more than 10 % taller than the shortest of the random
//    sharings of its width: printed (Word, `sharings` the copies printed with
//    shortestSharings) or by the measure (sheets). Each violation ends with
//    how much taller, "(12.3 % taller)".
QStringList nearTheShortestSharing(const Print& print, const std::vector<Print>& sharings);
// 7. No row prints an empty line more than its text needs: a Word row from
//    rule to rule not half a line over its tallest cell's lines, a visible
//    sheet row as high as Calc sets the most lines any of its cells prints
//    (less than two of their lines more: Calc's optimal height, laid out on
//    the screen, may print a line fewer; check 10 holds a sheet's row to
//    that height itself). A row lower than its cells' lines (a sheet's row
//    cut at half a page) is not this fault.
QStringList noEmptyLineInARow(const Print& print);
// 8. No printed line ends inside a time or a score ("1:02:33,4", "3:1"),
//    nor inside numbers joined by a hyphen or an en dash ("2008–2009",
//    "345-67-89") where they begin their line or anywhere but after a dash,
//    when the widest column of its table can hold them. After the dash of a
//    range that running text has brought to a full line LibreOffice breaks
//    as any word processor does. A link may break anywhere: LibreOffice cuts
//    it where its line is full.
QStringList numbersWhole(const Print& print);
// 9. The text stored is the text typed: no run of a Word document and no
//    string of a workbook holds a character that prints as nothing (U+200B,
//    U+200C, U+200D, U+2060, U+FEFF, U+00AD) but where the school's own
//    text, `document.typed`, holds it beside the same character. Read from
//    the document's file; nothing is printed.
QStringList textAsTyped(const Document& document);

// 10. Every visible row of a workbook that holds something is as high as
//     Calc's own optimal height for it, `calc` (its sheets as
//     libreoffice::calcHeights reads them): not lower by more than
//     LibreOffice's rounding (its last lines cut on paper; a row cut at half
//     a page apart, see libreoffice::rowsLowerThanCalcNeeds), nor higher by
//     half a line of its text or more (an empty line in it).
QStringList asHighAsCalc(const Print& print, const std::vector<libreoffice::SheetHeights>& calc);

struct Finding {
    QString document;
    QString check;
    QStringList violations;
};
// The names of the checks, in order, as findings give them.
QStringList checkNames();

// Prints every document (and its variant, and the sharings of its tables) in
// `folder`, in `batches` LibreOffice runs side by side, and runs every check:
// one finding per document and check, violations or none. A document that
// does not print gives a finding "printed" with LibreOffice's words.
std::vector<Finding> checkAll(const QString& folder, const std::vector<Document>& documents, int batches = 2,
                              int sharings = 2);

// The documents school::writeDocuments wrote, as the checks take them: each
// with its variant among `variants` (the same school's documents written with
// every link a short word) and its tables' sizes as its builder sets them.
std::vector<Document> documentsOf(const std::vector<school::Written>& written,
                                  const std::vector<school::Written>& variants);
// Writes the documents of the school of `seed` (the kinds `kinds` names; all
// when empty) and their variants into `folder`, and checks them all. A
// document the program fails to write gives a finding "written".
std::vector<Finding> checkSchool(const QString& folder, quint32 seed, const QStringList& kinds = {},
                                 int batches = 2);

} // namespace paper
