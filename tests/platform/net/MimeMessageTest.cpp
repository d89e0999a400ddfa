/*
 * Builds mail messages and takes them apart again, so the checks compare what a reader would
 * decode and not just the raw bytes. Tests of whole messages start from sample(), change a field
 * or two, call build() and read headers and bodies back with the testenv helpers. Where it is
 * called, expectWellFormed() adds the rules on line ends, line length and plain ASCII. The last
 * test stands apart and feeds single addresses to MailAddress::normalized().
 */
#include "platform/net/MimeMessage.h"
#include "platform/net/MailAddress.h"
#include "support/MimeText.h"

#include <QStringDecoder>
#include <QTimeZone>

#include <gtest/gtest.h>

using net::MimeMessage;
using namespace testenv;

namespace {

// Date, boundary and message id are fixed, so the headers can be compared word for word. The body
// text has to stay within KOI8-R, or the koi8-r checks fail.
MimeMessage sample() {
    MimeMessage m;
    m.from = "trener@example.org";
    m.to = "ivanova@example.org";
    m.subject = QStringLiteral("Сборы «Зима» — расписание занятий на январь и февраль, группа №3");
    // One break is a bare LF and the other a CRLF; the body test expects both to go out as CRLF.
    m.text = QStringLiteral("Здравствуйте!\nСборы начнутся 10.01.\r\nС уважением, тренер");
    // A fixed offset of 3 * 3600 = 10800 seconds gives +0300 whatever zone the machine is in.
    m.date = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3), QTimeZone(3 * 3600));
    m.boundary = "=_velkora_test";
    m.messageId = "1@example.org";
    return m;
}

// KOI8-R is asked for by name because QStringConverter::Encoding has no value for it.
QString fromKoi8(const QByteArray& bytes) {
    QStringDecoder decoder("KOI8-R");
    return decoder.decode(bytes);
}

// The character range leaves out the tab as well, so a folded line has to go on with a space.
void expectWellFormed(const QByteArray& message) {
    int bare = 0;
    const QList<QByteArray> all = lines(message, &bare);
    EXPECT_EQ(bare, 0) << "every line ends in CRLF";
    for (const QByteArray& line : all) {
        EXPECT_LE(line.size(), 78) << line.constData();
        // Bytes from 0x80 up fail whether char is signed or not: as negative numbers they are
        // below 0x20, as positive ones above 0x7e.
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << "non-ASCII byte in " << line.constData();
    }
}

TEST(MimeMessage, TextMessageCarriesEncodedSubjectAndKoi8Body) {
    const QByteArray message = sample().build();
    expectWellFormed(message);
    // The + 2 keeps the CRLF of the last header line. With no blank line in the message indexOf()
    // gives -1, head shrinks to one byte and the header checks fail.
    const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
    EXPECT_EQ(header(head, "From"), "trener@example.org");
    EXPECT_EQ(header(head, "To"), "ivanova@example.org");
    EXPECT_EQ(header(head, "Date"), "Tue, 5 Mar 2024 09:07:03 +0300");
    EXPECT_EQ(header(head, "Message-ID"), "<1@example.org>");
    EXPECT_EQ(header(head, "MIME-Version"), "1.0");
    EXPECT_EQ(decodeWords(header(head, "Subject")), sample().subject);
    // The charset follows the body alone: the subject has quotes, a dash and a numero sign that
    // KOI8-R lacks, and the body still goes in koi8-r.
    EXPECT_EQ(header(head, "Content-Type"), "text/plain; charset=koi8-r");
    EXPECT_EQ(header(head, "Content-Transfer-Encoding"), "base64");
    const QByteArray body = message.mid(message.indexOf("\r\n\r\n") + 4);
    // fromBase64() skips characters outside its alphabet, so the line breaks in the encoded body
    // need no removing.
    EXPECT_EQ(fromKoi8(QByteArray::fromBase64(body)),
              QStringLiteral("Здравствуйте!\r\nСборы начнутся 10.01.\r\nС уважением, тренер"));
}

TEST(MimeMessage, AttachmentsGoInOrderInBase64WithTheirNames) {
    MimeMessage m = sample();
    QByteArray binary;
    // 7 and 256 share no factor, so 256 steps in a row yield every byte value, NUL, CR and LF
    // among them. 5000 is 3 * 1666 + 2, so the base64 text needs padding too.
    for (int i = 0; i < 5000; ++i)
        binary += static_cast<char>(i * 7);
    // Once encoded, this name is far too long for one 78-character line, so it has to be split and
    // still decode whole.
    const QString longName =
        QStringLiteral("Заявка на соревнования «Кубок города» по художественной гимнастике.docx");
    m.attachments.push_back(
        {longName, binary, "application/vnd.openxmlformats-officedocument.wordprocessingml.document"});
    m.attachments.push_back({QStringLiteral("plan.pdf"), QByteArray("%PDF-1.4 ..."), "application/pdf"});
    // An empty file still gets a part of its own, with its name and an empty body.
    m.attachments.push_back({QStringLiteral("пусто.txt"), QByteArray(), "text/plain"});
    const QByteArray message = m.build();
    expectWellFormed(message);

    const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
    EXPECT_EQ(header(head, "Content-Type"), "multipart/mixed; boundary=\"=_velkora_test\"");
    const QList<Part> all = parts(message, "=_velkora_test");
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(header(all[0].headers, "Content-Type"), "text/plain; charset=koi8-r");
    EXPECT_TRUE(fromKoi8(QByteArray::fromBase64(all[0].body)).startsWith(QStringLiteral("Здравствуйте!")));

    EXPECT_EQ(QByteArray::fromBase64(all[1].body), binary);
    // The name is carried twice, here as an extended parameter and below as encoded words in the
    // name of Content-Type; both must decode to the full name.
    EXPECT_EQ(extendedParameter(all[1].headers, "filename"), longName);
    const QByteArray type = header(all[1].headers, "Content-Type");
    EXPECT_TRUE(type.startsWith("application/vnd.openxmlformats-officedocument.wordprocessingml.document;"));
    // The 6 is the length of name=" with its quote. In x; name="ab" nameAt is 3 and the last quote
    // is at 11, so the value starts at 9 and has 11 - 3 - 6 = 2 characters.
    const qsizetype nameAt = type.indexOf("name=\"");
    EXPECT_EQ(decodeWords(type.mid(nameAt + 6, type.lastIndexOf('"') - nameAt - 6)), longName);

    EXPECT_EQ(header(all[2].headers, "Content-Disposition"), "attachment; filename=\"plan.pdf\"");
    EXPECT_EQ(QByteArray::fromBase64(all[2].body), "%PDF-1.4 ...");
    EXPECT_EQ(extendedParameter(all[3].headers, "filename"), QStringLiteral("пусто.txt"));
    EXPECT_TRUE(all[3].body.isEmpty());
    EXPECT_TRUE(message.endsWith("--=_velkora_test--\r\n"));
}

TEST(MimeMessage, TextOutsideKoi8GoesInUtf8Whole) {
    struct Case {
        QString text;
        QByteArray charset;
    };
    // One character outside KOI8-R moves the whole text to UTF-8, so no character is lost. The
    // second case drops its numero sign to stay in koi8-r, and empty text counts as fitting.
    const Case cases[] = {
        {QString(), "koi8-r"},
        {QStringLiteral("Ёлка, ёж: сбор в 9:00 (зал №2 не работает)").remove(u'№'), "koi8-r"},
        {QStringLiteral("«Кубок» — №3"), "UTF-8"}, // quotes, dash and numero are not in KOI8-R
        {QStringLiteral("Café Żabka"), "UTF-8"},
        {QStringLiteral("Кубок ") + QString::fromUtf8("\xF0\x9F\x8F\x86"), "UTF-8"},
    };
    for (const Case& c : cases) {
        MimeMessage m = sample();
        // These texts hold no line breaks, which build() would send as CRLF, so the decoded body
        // can be compared with them directly.
        m.text = c.text;
        const QByteArray message = m.build();
        const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
        EXPECT_EQ(header(head, "Content-Type"), "text/plain; charset=" + c.charset) << c.text.toStdString();
        const QByteArray body = QByteArray::fromBase64(message.mid(message.indexOf("\r\n\r\n") + 4));
        EXPECT_EQ(c.charset == "UTF-8" ? QString::fromUtf8(body) : fromKoi8(body), c.text)
            << c.text.toStdString();
    }
}

TEST(MimeMessage, HeaderTextFoldsAndRoundTrips) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x86");
    // The run of 120 letters has no space to fold at. The text that looks encoded must itself be
    // encoded, or a reader would decode it and show something else.
    const QStringList values = {
        QString(),
        QStringLiteral("Plain subject"),
        QString(120, u'x'),                           // ASCII too long for one line
        QString(60, u'Ж'),                            // two bytes each
        emoji.repeated(30) + QStringLiteral("Кубок"), // four bytes each, never cut inside
        QStringLiteral("looks =?UTF-8?B?encoded?= but is not"),
        QStringLiteral("line\r\nBcc: someone@example.org"), // a pasted break is text, not a header
    };
    for (const QString& value : values) {
        // "Subject: " takes 9 characters, the second argument, which leaves 78 - 9 = 69 for the
        // value on the first line.
        const QByteArray folded = "Subject: " + MimeMessage::headerText(value, 9) + "\r\n";
        // A pasted Bcc line would pass this check, being ASCII with a proper CRLF, hence the
        // separate search for it below.
        expectWellFormed(folded);
        EXPECT_EQ(decodeWords(header(folded, "Subject")), value) << value.toStdString();
        EXPECT_FALSE(folded.contains("\r\nBcc:"));
    }
    // The round trip would also succeed if this were encoded; plain ASCII that fits must go out as
    // it is.
    EXPECT_EQ(MimeMessage::headerText(QStringLiteral("Plain subject"), 9), "Plain subject");
}

// A subject is one line: a line break typed or pasted into it goes out as a
// space, so no reader that decodes the encoded words finds one there.
TEST(MimeMessage, TheSubjectIsOneLine) {
    // CRLF counts as one break and gives one space, while two LFs give two: spaces are not merged,
    // and one at the end is not trimmed.
    const struct {
        const char* subject;
        const char* sent;
    } cases[] = {
        {"Сборы\r\nв январе", "Сборы в январе"},
        {"Сборы\nв январе\n", "Сборы в январе "},
        {"a\rb", "a b"},
        {"Plain\r\nBcc: boris@example.org", "Plain Bcc: boris@example.org"},
        {"Кубок\u2028города", "Кубок города"},
        {"two\n\nbreaks", "two  breaks"},
    };
    for (const auto& c : cases) {
        MimeMessage m = sample();
        m.subject = QString::fromUtf8(c.subject);
        const QByteArray message = m.build();
        const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
        const QString subject = decodeWords(header(head, "Subject"));
        EXPECT_EQ(subject, QString::fromUtf8(c.sent)) << c.subject;
        EXPECT_FALSE(subject.contains(u'\n') || subject.contains(u'\r')) << c.subject;
        EXPECT_TRUE(header(head, "Bcc").isEmpty());
    }
}

TEST(MailAddress, OnlyOnePlainAddressPasses) {
    struct Case {
        const char* in;
        const char* out; // nullptr: refused
    };
    // Outer spaces go, the domain becomes lower case and a Cyrillic domain its ASCII form, but a
    // Cyrillic local part is refused. Input with a second address or a line break is refused
    // whole, not cut down to its first address.
    const Case cases[] = {
        {"anna@example.org", "anna@example.org"},
        {"  anna.ivanova+club@Example.ORG ", "anna.ivanova+club@example.org"},
        {"coach@почта.рф", "coach@xn--80a1acny.xn--p1ai"},
        {"o'brien@example.org", "o'brien@example.org"},
        {"", nullptr},
        {"anna", nullptr},
        {"@example.org", nullptr},
        {"anna@", nullptr},
        {"anna@@example.org", nullptr},
        {"Анна <anna@example.org>", nullptr},
        {"anna@example.org, boris@example.org", nullptr},
        {"anna@example.org\r\nRCPT TO:<boris@example.org>", nullptr},
        {"anna smith@example.org", nullptr},
        {"анна@example.org", nullptr},
        {".anna@example.org", nullptr},
        {"an..na@example.org", nullptr},
        {"anna@exa mple.org", nullptr},
        {"anna@-example.org", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArray> got = net::MailAddress::normalized(QString::fromUtf8(c.in));
        if (c.out)
            EXPECT_EQ(got.value_or("<refused>"), QByteArray(c.out)) << c.in;
        else
            EXPECT_FALSE(got.has_value()) << c.in;
    }
}

} // namespace
