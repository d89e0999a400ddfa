#include "support/PrintedWords.h"

#include "platform/office/TextWidth.h"

#include <QHash>
#include <QRegularExpression>

namespace printed {

namespace {
// The program writes a link as it is typed; a commit surveyed beside this
// tree may have written optional breaks (U+200B) into it, which a printed
// word still holds.
QString withLinkBreaks(const QString& text) {
    return text;
}
std::vector<std::pair<qsizetype, qsizetype>> links(const QString& text) {
    static const QRegularExpression link(QStringLiteral("(https?://|www\\.)\\S+"));
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.capturedStart(), m.capturedEnd());
    }
    return out;
}
} // namespace

QStringList unbreakablePieces(QString text) {
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}\\x{200B}]+"));
    // A link breaks where it is written with an optional break: a printed
    // word holds them still, a text read back from its file is given them.
    text.remove(QChar(0x2060));
    if (!text.contains(QChar(0x200B)))
        text = withLinkBreaks(text).remove(QChar(0x2060));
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
    // The links written, with their optional breaks: a printed line of a
    // link (its optional breaks print as nothing) is split where its link is.
    QStringList writtenLinks;
    for (const QString& text : written) {
        count(wrote, text);
        for (const auto& [from, to] : links(text))
            writtenLinks << withLinkBreaks(text.mid(from, to - from)).remove(QChar(0x2060));
    }
    for (const auto& w : words) {
        QString text = w.text;
        for (const QString& link : writtenLinks) {
            const QString plain = QString(link).remove(QChar(0x200B));
            const qsizetype at = text.size() > 1 ? plain.indexOf(text) : -1;
            if (at < 0)
                continue;
            // The same characters with the link's breaks among them.
            QString marked;
            qsizetype seen = 0;
            for (const QChar c : link) {
                if (c == QChar(0x200B)) {
                    if (seen > at && seen < at + text.size())
                        marked += c;
                    continue;
                }
                if (seen >= at && seen < at + text.size())
                    marked += c;
                ++seen;
            }
            text = marked;
            break;
        }
        count(printed, text);
    }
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
