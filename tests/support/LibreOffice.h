#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A real office program opens what the program writes: LibreOffice converts
// it headless, and the texts are looked for in what pdftotext reads back.
// Line breaking depends on the fonts a machine has, so texts are compared
// with every blank folded out.
namespace libreoffice {

// How long a test waits for LibreOffice, pdftotext or pdftoppm: longer than
// any takes on a machine busy on every core, short of ctest's own limit, so
// that load never fails a test and a tool that hangs still says so.
inline constexpr int kToolWait = 9 * 60 * 1000;

// soffice and pdftotext are both installed.
bool available();
QString sofficePath();

// Converts `files` to `format` ("pdf", "xls", "doc") into `outDir`, in a
// LibreOffice profile of its own under `outDir`; returns what it printed.
QString convert(const QString& outDir, const QString& format, const QStringList& files);

// The document converted to PDF in `outDir` and read back as text; empty when
// the conversion failed (`log` then holds LibreOffice's output).
QString pdfText(const QString& document, const QString& outDir, QString* log = nullptr);

// The text of a PDF file as pdftotext reads it; empty when it cannot.
QString textOfPdf(const QString& pdf);

// A word of a PDF where pdftotext -bbox-layout places it: its page, the text
// block and the line it stands in (numbered through the document), and its
// box in points.
struct PdfWord {
    QString text;
    int page = 0; // from 1
    int block = 0;
    int line = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The words of a PDF in reading order; empty when it cannot be read.
std::vector<PdfWord> pdfWords(const QString& pdf);

// The number of pages of a PDF as pdfinfo reads it, blank pages included; 0
// when it cannot be read.
int pdfPageCount(const QString& pdf);

// The text without any white space, so that where lines break never matters.
QString folded(const QString& text);

// `expected` is found in `text`, both compared folded.
bool containsFolded(const QString& text, const QString& expected);

} // namespace libreoffice
