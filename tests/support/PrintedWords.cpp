#include "support/PrintedWords.h"

#include "platform/office/TextWidth.h"

#include <QHash>
#include <QRegularExpression>

namespace printed {

QStringList unbreakablePieces(QString text) {
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}\\x{200B}]+"));
    // A link breaks where it is written with an optional break.
    text = office::withLinkBreaks(text);
    text.replace(QChar(0x2011), QLatin1Char('-'));
    QStringList pieces;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        for (qsizetype i = 1; i + 1 < word.size(); ++i) {
            if (word[i] == QLatin1Char('-') && i > start) {
                pieces << word.mid(start, i + 1 - start);
                start = i + 1;
            }
        }
        pieces << word.mid(start);
    }
    return pieces;
}

QStringList brokenWords(const QStringList& written, const std::vector<libreoffice::PdfWord>& words) {
    QHash<QString, int> wrote;
    QHash<QString, int> printed;
    const auto count = [](QHash<QString, int>& into, const QString& text) {
        for (const QString& piece : unbreakablePieces(text))
            ++into[piece];
    };
    for (const QString& text : written)
        count(wrote, text);
    for (const auto& w : words)
        count(printed, w.text);
    QStringList broken;
    for (auto it = wrote.cbegin(); it != wrote.cend(); ++it)
        if (printed.value(it.key()) < it.value())
            broken << it.key();
    broken.sort();
    return broken;
}

QStringList brokenWords(const officefiles::Docx& docx, const std::vector<libreoffice::PdfWord>& words) {
    QStringList written;
    for (const officefiles::DocxBlock& block : docx.body) {
        if (!block.isTable)
            written << block.paragraph.text;
        for (const officefiles::DocxRow& row : block.table.rows)
            for (const officefiles::DocxCell& cell : row.cells)
                for (const officefiles::DocxParagraph& paragraph : cell.paragraphs)
                    written << paragraph.text;
    }
    return brokenWords(written, words);
}

} // namespace printed
