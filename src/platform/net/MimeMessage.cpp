/*
 * Builds the bytes of an e-mail from the fields of MimeMessage. build writes the headers, brings
 * the text to CRLF, encodes it with encodedBody and base64Lines, and adds the attachments as
 * further parts between boundary lines. Header values and file names stay plain where they are
 * short printable ASCII; otherwise they go through encodedWords, and file names through
 * extendedParameter as well. Each helper returns finished bytes and keeps no state, so build alone
 * decides the order of the output.
 */
#include "platform/net/MimeMessage.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>

namespace net {
namespace {

constexpr int kLineLimit = 78;
// A multiple of four, so each full line decodes by itself to 57 bytes.
constexpr int kBase64Line = 76;
// Raw bytes in one encoded word: "=?UTF-8?B?" + 56 base64 characters + "?="
// is 68 characters, so a header name and a word still fit on one line.
constexpr int kWordBytes = 42;

// Each line, the last included, ends in CRLF, so a boundary can follow directly. 100 bytes become
// 136 characters, in lines of 76 and 60.
QByteArray base64Lines(const QByteArray& data) {
    // An empty body is one empty line: the CRLF before a boundary belongs to
    // the boundary, so the part still ends after its blank line.
    if (data.isEmpty())
        return "\r\n";
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / kBase64Line * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += kBase64Line) {
        out += encoded.mid(i, kBase64Line);
        out += "\r\n";
    }
    return out;
}

// Text holding "=?" counts as not plain, since a reader could take it for the start of an encoded
// word.
bool plainAscii(const QString& value) {
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return !value.contains(QLatin1String("=?"));
}

// The UTF-8 bytes of `value` cut into pieces of at most `limit` bytes,
// never inside a character.
std::vector<QByteArray> utf8Pieces(const QString& value, int limit) {
    std::vector<QByteArray> pieces;
    QByteArray current;
    const QList<uint> codePoints = value.toUcs4();
    for (uint cp : codePoints) {
        const char32_t one[] = {static_cast<char32_t>(cp)};
        const QByteArray bytes = QString::fromUcs4(one, 1).toUtf8();
        // With a limit of 42, 21 Cyrillic letters of two bytes fill a piece and the next letter
        // opens a new one. The isEmpty test keeps an empty piece from being stored when one
        // character alone passes the limit.
        if (current.size() + bytes.size() > limit && !current.isEmpty()) {
            pieces.push_back(current);
            current.clear();
        }
        current += bytes;
    }
    if (!current.isEmpty())
        pieces.push_back(current);
    return pieces;
}

// Each piece is encoded separately, so each word decodes to whole characters. Readers drop the
// fold between adjacent encoded words, which joins the text again without added blanks.
QByteArray encodedWords(const QString& value) {
    QByteArray out;
    for (const QByteArray& piece : utf8Pieces(value, kWordBytes)) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + piece.toBase64() + "?=";
    }
    return out;
}

// Gives two digits for each byte: 12 bytes make 24 characters.
QByteArray randomHex(int bytes) {
    QByteArray raw(bytes, '\0');
    for (char& c : raw)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return raw.toHex();
}

// Decides whether a name can stand as it is between quotes. A quote or backslash would upset the
// quoted string, and at 40 characters the line with filename= is 52 long.
bool tokenSafe(const QString& name) {
    if (!plainAscii(name) || name.size() > 40)
        return false;
    for (QChar c : name)
        if (c == u'"' || c == u'\\' || c == u';')
            return false;
    return true;
}

// RFC 2231: filename*0*=UTF-8''%D0%9F...; filename*1*=..., each segment on a
// line of its own.
QByteArray extendedParameter(const QByteArray& name, const QString& value) {
    const QByteArray encoded = value.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
    QByteArray out;
    int segment = 0;
    qsizetype i = 0;
    // For "filename" this leaves 48 characters of encoded value in each segment.
    const int room = kLineLimit - 1 - name.size() - 12 - 9; // " " + name + "*NN*=" + "UTF-8''" + ";"
    // The test on segment lets an empty value still produce one segment.
    while (i < encoded.size() || segment == 0) {
        qsizetype take = std::min<qsizetype>(room, encoded.size() - i);
        // A percent escape stays whole.
        if (i + take < encoded.size()) {
            // With room 48 and one plain letter before a run of escapes, the character at index 46
            // is '%', so the cut moves back to 46 and the escape opens the next segment.
            if (encoded.at(i + take - 1) == '%')
                take -= 1;
            else if (take >= 2 && encoded.at(i + take - 2) == '%')
                take -= 2;
        }
        if (segment > 0)
            out += ";\r\n";
        out += ' ' + name + '*' + QByteArray::number(segment) + "*=";
        if (segment == 0)
            out += "UTF-8''";
        out += encoded.mid(i, take);
        i += take;
        ++segment;
        if (take == 0)
            break;
    }
    return out;
}

} // namespace

QString MimeMessage::oneLine(const QString& value) {
    // CRLF is the first alternative, so the pair becomes one space and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{0085}\\x{2028}\\x{2029}]"));
    QString line = value;
    return line.replace(lineBreak, QStringLiteral(" "));
}

QByteArray MimeMessage::headerText(const QString& value, int used) {
    // `used` matters only for this choice: after the 9 characters of "Subject: ", up to 69 plain
    // ones fit.
    if (plainAscii(value) && used + value.size() <= kLineLimit)
        return value.toLatin1();
    return encodedWords(value);
}

// The moment must be valid, since its day and month index the tables; build replaces an invalid
// date before calling.
QByteArray MimeMessage::dateText(const QDateTime& moment) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = moment.date();
    const QTime t = moment.time();
    const int offset = moment.offsetFromUtc() / 60;
    // The sign is split off before the division: an offset of -210 minutes is written as -0330.
    const int absOffset = offset < 0 ? -offset : offset;
    return QByteArray(days[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()) + ' ' +
           months[d.month() - 1] + ' ' + QByteArray::number(d.year()) + ' ' +
           QString::asprintf("%02d:%02d:%02d %c%02d%02d", t.hour(), t.minute(), t.second(),
                             offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60)
               .toLatin1();
}

std::pair<QByteArray, QByteArray> MimeMessage::encodedBody(const QString& text, const QByteArray& charset) {
    const QByteArray lower = charset.toLower();
    if (!charset.isEmpty() && lower != "utf-8") {
        QStringEncoder encoder(charset.constData());
        if (encoder.isValid()) {
            // Storing the result in a QByteArray runs the conversion, so hasError must be asked
            // after this line. An error drops these bytes and the text goes out in UTF-8.
            QByteArray bytes = encoder.encode(text);
            if (!encoder.hasError())
                return {bytes, lower};
        }
    }
    return {text.toUtf8(), QByteArray("UTF-8")};
}

namespace {

// "Content-Type: <type>;" moves the type to a line of its own when it
// would pass the line limit (the long types of office documents).
QByteArray contentType(const QByteArray& type) {
    const QByteArray head = "Content-Type:";
    // The last 1 is for the ';' the caller appends, so a type of up to 63 characters stays on the
    // first line.
    if (head.size() + 1 + type.size() + 1 <= kLineLimit)
        return head + ' ' + type;
    return head + "\r\n " + type;
}

} // namespace

QByteArray MimeMessage::build() const {
    const QDateTime moment = date.isValid() ? date : QDateTime::currentDateTime();
    // The made-up mark contains '_', which base64 does not use, so no encoded line can be mistaken
    // for a boundary.
    const QByteArray mark = boundary.isEmpty() ? "=_velkora_" + randomHex(12) : boundary;
    QByteArray id = messageId;
    if (id.isEmpty()) {
        const qsizetype at = from.indexOf('@');
        id = randomHex(16) + '@' + (at >= 0 ? from.mid(at + 1) : QByteArray("velkora.invalid"));
    }

    QByteArray out;
    out += "Date: " + dateText(moment) + "\r\n";
    out += "From: " + from + "\r\n";
    out += "To: " + to + "\r\n";
    out += "Message-ID: <" + id + ">\r\n";
    out += "Subject: " + headerText(oneLine(subject), 9) + "\r\n";
    out += "MIME-Version: 1.0\r\n";

    QString body = text;
    // Matching CRLF first keeps an existing pair from turning into two line breaks. This is done
    // before encoding, because the breaks travel inside the base64 data.
    body.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    const auto [bodyBytes, charsetName] = encodedBody(body, bodyCharset);
    // The part carries its own headers and blank line. Without attachments they complete the
    // message's header block; with them the same bytes form the first part.
    const QByteArray textPart = "Content-Type: text/plain; charset=" + charsetName +
                                "\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n" +
                                base64Lines(bodyBytes);
    if (attachments.empty()) {
        out += textPart;
        return out;
    }
    out += "Content-Type: multipart/mixed;\r\n boundary=\"" + mark + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + mark + "\r\n" + textPart;
    for (const Attachment& a : attachments) {
        out += "--" + mark + "\r\n";
        if (tokenSafe(a.fileName)) {
            const QByteArray name = a.fileName.toLatin1();
            out += contentType(a.contentType) + ";\r\n name=\"" + name + "\"\r\n";
            out += "Content-Transfer-Encoding: base64\r\n";
            out += "Content-Disposition: attachment;\r\n filename=\"" + name + "\"\r\n\r\n";
        } else {
            // Readers that know no RFC 2231 take the encoded words of name=.
            out += contentType(a.contentType) + ";\r\n name=\"" + encodedWords(a.fileName) + "\"\r\n";
            out += "Content-Transfer-Encoding: base64\r\n";
            out += "Content-Disposition: attachment;\r\n" + extendedParameter("filename", a.fileName) +
                   "\r\n\r\n";
        }
        out += base64Lines(a.data);
    }
    // The two dashes after the mark tell the reader that no further part follows.
    out += "--" + mark + "--\r\n";
    return out;
}

} // namespace net
