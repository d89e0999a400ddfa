#pragma once

#include "support/LibreOffice.h"

#include <QString>
#include <QStringList>

#include <vector>

// What a document came out as on paper, measured from the file and the PDF
// LibreOffice printed of it: its pages, the smallest text of its tables, and
// the words a line broke. Two commits' documents are compared by these.
namespace paper {

// The smallest size, in points, of the text in a Word document's tables
// (its runs' own sizes); 0 when its tables hold no text.
double smallestTableText(const QString& docx);

// A sheet's cells as they print: their texts and fonts, without the rows
// it hides (a collapsed group's).
struct SheetCell {
    int row = 0, column = 0;
    QString text;        // a text cell's text; empty for a number
    double fontSize = 0; // points
    QString font;
    bool bold = false;
};
std::vector<SheetCell> printedCells(const QString& xlsx);

// The zoom a sheet printed at: 1 for a sheet printed at its own size, the
// scale it names, or for one fitted to the page, as measured from the PDF:
// the width its words take on paper against the width their cells' fonts
// give them at full size (the middle of all such ratios). A sheet none of
// whose words is found there is measured as PrintedWorkbooksTest measures a
// sheet one page wide: the width its table's ink takes on the first page
// against the width of its columns (a digit of Carlito 11 pt is 5.5645 pt).
// Uses fonts: call it from the application's thread.
double printedZoom(const QString& xlsx, const QString& pdf, const std::vector<libreoffice::PdfWord>& words);

// The smallest text of a sheet's cells as it printed: the smallest font
// size among the cells it prints, times its zoom; 0 for an empty sheet.
double smallestCellText(const QString& xlsx, const QString& pdf,
                        const std::vector<libreoffice::PdfWord>& words);

// The pieces of `written` printed over two lines: a piece printed whole
// fewer times than written, and found in two words that follow each other
// from one line to the next. (A sheet's text that its row cannot hold is
// cut on paper, not broken.)
QStringList splitWords(const QStringList& written, const std::vector<libreoffice::PdfWord>& words);

// The words of a line that touch joined into one: pdftotext parts a word
// where its glyphs change run ("125", "-", "к" of a non-breaking hyphen).
std::vector<libreoffice::PdfWord> joinTouching(const std::vector<libreoffice::PdfWord>& words);

// Files LibreOffice prints to PDF into one folder in one run.
struct Batch {
    QString outDir;
    QStringList files;
};
// `files` in batches of about equal bytes, at most `most` of them and about
// a dozen files each.
std::vector<Batch> batchesOf(const QStringList& files, const QString& outDir, int most);
// Runs the batches through LibreOffice, `jobs` side by side, each runner in
// a profile of its own under `profiles` (two runs cannot share one); returns
// what they printed.
QString printBatches(const std::vector<Batch>& batches, int jobs, const QString& profiles);

struct Measure {
    int pages = 0;
    double smallest = 0; // points; 0 when not known
    // The pieces of words printed over two lines: of a Word document, those
    // printed whole fewer times than written (printed::brokenWords); of a
    // sheet, splitWords of its cells' texts.
    QStringList broken;
};
// The document (.docx or .xlsx) and its PDF with its words (joined where
// they touch); a PDF alone gives its pages. Uses fonts: call it from the
// application's thread.
Measure measure(const QString& document, const QString& pdf, const std::vector<libreoffice::PdfWord>& words);

} // namespace paper
