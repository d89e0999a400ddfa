/*
 * Takes the raw bytes of a mail message apart: header fields, encoded words, lines, multipart
 * sections and parameters split into numbered pieces. The functions keep no state between calls,
 * and those that return text join the bytes first and decode them as UTF-8 at the end. The value
 * that header returns is unfolded and can go straight to decodeWords.
 */
#include "support/MimeText.h"

#include <QRegularExpression>

namespace testenv {

QString decodeWords(const QByteArray& value) {
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    // Collected as bytes because a character may be split between two encoded words, C3 ending one
    // and A9 opening the next; decoded singly, neither half would give "é".
    QByteArray bytes;
    const QString text = QString::fromLatin1(value);
    qsizetype at = 0;
    bool lastWasWord = false;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString between = text.mid(at, m.capturedStart() - at);
        // Blanks between two encoded words are not part of the text.
        if (!(lastWasWord && between.trimmed().isEmpty()))
            bytes += between.toLatin1();
        bytes += QByteArray::fromBase64(m.captured(1).toLatin1());
        at = m.capturedEnd();
        lastWasWord = true;
    }
    bytes += text.mid(at).toLatin1();
    return QString::fromUtf8(bytes);
}

// Names match without regard to case and together with their colon, so "To" finds neither "Topic:"
// nor "Reply-To:". If a field occurs twice, the last one wins; if it is missing, the result is
// empty.
QByteArray header(const QByteArray& headers, const QByteArray& name) {
    QByteArray value;
    bool inside = false;
    for (const QByteArray& line : headers.split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r'))
            l.chop(1);
        if (inside && (l.startsWith(' ') || l.startsWith('\t'))) {
            value += l; // unfolding keeps the blank
            continue;
        }
        inside = false;
        if (l.toLower().startsWith(name.toLower() + ':')) {
            value = l.mid(name.size() + 1).trimmed();
            inside = true;
        }
    }
    return value.trimmed();
}

// Only CRLF ends a line. "a\r\nb\nc" gives "a" and "bc" with one bare break counted, and a CRLF at
// the very end adds no empty line.
QList<QByteArray> lines(const QByteArray& message, int* bareBreaks) {
    QList<QByteArray> out;
    int bare = 0;
    QByteArray current;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char c = message.at(i);
        if (c == '\r' && i + 1 < message.size() && message.at(i + 1) == '\n') {
            out << current;
            current.clear();
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++bare;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        out << current;
    if (bareBreaks)
        *bareBreaks = bare;
    return out;
}

QList<Part> parts(const QByteArray& message, const QByteArray& boundary) {
    QList<Part> out;
    // The CRLF before a delimiter belongs to it and not to the part above, so bodies come out
    // without it.
    const QByteArray mark = "\r\n--" + boundary;
    qsizetype at = message.indexOf(mark);
    while (at >= 0) {
        const qsizetype start = at + mark.size();
        // Two dashes right after the boundary mark the closing delimiter; what follows is no part.
        if (message.mid(start, 2) == "--")
            break;
        const qsizetype next = message.indexOf(mark, start);
        const QByteArray chunk = message.mid(start + 2, (next < 0 ? message.size() : next) - start - 2);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        // The head keeps the CRLF of its last line, and the body starts after the blank line.
        out << Part{chunk.left(split + 2), chunk.mid(split + 4)};
        at = next;
    }
    return out;
}

// Joins the pieces name*0*, name*1* and so on until a number is missing: "UTF-8''a%20" and "b.pdf"
// give "a b.pdf". Percent decoding waits until all are joined, since a character's bytes may be
// spread over two pieces.
QString extendedParameter(const QByteArray& headers, const QByteArray& name) {
    const QByteArray unfolded = QByteArray(headers).replace("\r\n", "");
    QByteArray encoded;
    for (int n = 0;; ++n) {
        const QByteArray key = name + '*' + QByteArray::number(n) + "*=";
        const qsizetype at = unfolded.indexOf(key);
        if (at < 0)
            break;
        qsizetype end = unfolded.indexOf(';', at);
        if (end < 0)
            end = unfolded.size();
        QByteArray value = unfolded.mid(at + key.size(), end - at - key.size()).trimmed();
        if (n == 0 && value.startsWith("UTF-8''"))
            value = value.mid(7);
        encoded += value;
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

} // namespace testenv
