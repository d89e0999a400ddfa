#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace net {

// One plain-text e-mail with attached files as it goes over SMTP (RFC 5322
// and MIME): CRLF line ends, no line longer than 78 characters, the text
// in `bodyCharset` and every part in base64, the subject and file names in UTF-8
// encoded words (RFC 2047) and, for the file names, RFC 2231 parameters.
class MimeMessage {
public:
    struct Attachment {
        QString fileName; // the name the recipient sees (no folder)
        QByteArray data;
        QByteArray contentType = "application/octet-stream";
    };

    // Plain addresses as MailAddress::normalized gives them.
    QByteArray from;
    QByteArray to;
    QString subject; // one line: its line breaks go out as spaces (oneLine)
    QString text;    // line breaks of any kind become CRLF
    // The body's character set. A text with a character the set lacks goes
    // out in UTF-8 instead, so no letter is lost to a "?".
    QByteArray bodyCharset = "koi8-r";
    std::vector<Attachment> attachments;
    // Made up when left empty: the current time, a random boundary and
    // message identifier. Tests pin them.
    QDateTime date;
    QByteArray boundary;
    QByteArray messageId;

    QByteArray build() const;

    // The text with each line break (CRLF, CR, LF, NEL, U+2028, U+2029)
    // turned into one space: a header is one line, also for a reader that
    // decodes the encoded words.
    static QString oneLine(const QString& value);
    // A header value in encoded words, folded so that no line passes 78
    // characters when the first line already holds `used` characters.
    // Printable ASCII that fits is left as it is.
    static QByteArray headerText(const QString& value, int used);
    // The date as RFC 5322 writes it, in English whatever the locale.
    static QByteArray dateText(const QDateTime& moment);
    // The text in `charset` and the set's name, or in UTF-8 when the set
    // lacks one of its characters (or is unknown).
    static std::pair<QByteArray, QByteArray> encodedBody(const QString& text, const QByteArray& charset);
};

} // namespace net
