/*
 * Runs soffice, pdftotext and pdfinfo as child processes and turns what they print into text,
 * placed words or a page count. pdfText chains convert and textOfPdf, while the other readers take
 * a PDF that exists already. Each run blocks the caller for up to kToolWait, and a tool that
 * cannot start shows up as an empty or zero result, not as an error.
 */
#include "support/LibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace libreoffice {

QString sofficePath() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool available() {
    return !sofficePath().isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString convert(const QString& outDir, const QString& format, const QStringList& files) {
    QDir().mkpath(outDir);
    QProcess process;
    // With its own profile the conversion does not end up in a LibreOffice that is already running
    // on the user's profile.
    const QStringList arguments{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(QDir(outDir).filePath(QStringLiteral("lo-profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        format,
        QStringLiteral("--outdir"),
        outDir};
    process.start(sofficePath(), arguments + files);
    process.waitForFinished(libreoffice::kToolWait);
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

QString pdfText(const QString& document, const QString& outDir, QString* log) {
    const QString output = convert(outDir, QStringLiteral("pdf"), {document});
    if (log)
        *log = output;
    // Only the last suffix is replaced: "a.b.docx" becomes "a.b.pdf". That the file exists is the
    // one sign of success looked at, so outDir should hold no PDF of that name beforehand.
    const QString pdf =
        QDir(outDir).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(pdf))
        return {};
    return textOfPdf(pdf);
}

QString textOfPdf(const QString& pdf) {
    QProcess process;
    // The final "-" sends the text to standard output, so no file is left behind.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(libreoffice::kToolWait);
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(libreoffice::kToolWait);
    QXmlStreamReader xml(process.readAllStandardOutput());
    std::vector<PdfWord> words;
    // None of these restarts on a new page: if page 1 has two blocks, the first block of page 2 is
    // number 3. Two words share a line exactly when their line numbers are equal.
    int page = 0, block = 0, line = 0;
    const auto number = [&xml](const char* name) {
        return xml.attributes().value(QLatin1String(name)).toDouble();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("page")) {
            ++page;
        } else if (name == QLatin1String("block")) {
            ++block;
        } else if (name == QLatin1String("line")) {
            ++line;
        } else if (name == QLatin1String("word")) {
            PdfWord w;
            w.page = page;
            w.block = block;
            w.line = line;
            w.left = number("xMin");
            w.top = number("yMin");
            w.right = number("xMax");
            w.bottom = number("yMax");
            // This moves the reader on to the word's end tag, so the box has to be read from the
            // attributes before it.
            w.text = xml.readElementText();
            words.push_back(w);
        }
    }
    return words;
}

int pdfPageCount(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(libreoffice::kToolWait) || process.exitCode() != 0)
        return 0;
    // The page count stands on a line of its own further down in the output, hence the multiline
    // anchor; "Pages:   12" gives 12.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString folded(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).remove(blanks);
}

// A phrase broken over two lines is still found: "net\ntotal" and "net total" both fold to
// "nettotal". An expected text of blanks alone folds to nothing and is found in any text.
bool containsFolded(const QString& text, const QString& expected) {
    return folded(text).contains(folded(expected));
}

} // namespace libreoffice
