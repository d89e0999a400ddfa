#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace testenv {

// Reading back what MimeMessage wrote, the way a mail reader would.

// "=?UTF-8?B?...?=" words (and plain text between them) of an unfolded
// header value, decoded.
QString decodeWords(const QByteArray& value);
// A header's value with its folding undone; empty when it is missing.
QByteArray header(const QByteArray& headers, const QByteArray& name);
// Lines of the message without their CRLF; `bareBreaks` counts CR or LF that
// are not part of a CRLF.
QList<QByteArray> lines(const QByteArray& message, int* bareBreaks = nullptr);
// The parts of a multipart body between its boundaries: headers and body.
struct Part {
    QByteArray headers;
    QByteArray body;
};
QList<Part> parts(const QByteArray& message, const QByteArray& boundary);
// An RFC 2231 parameter, continuations joined and decoded.
QString extendedParameter(const QByteArray& headers, const QByteArray& name);

} // namespace testenv
