/*
 * Sends one finished message through an SMTP server with libcurl. send checks the addresses and
 * the host, sets up the handle and runs it, while readMessage hands out the message piece by piece
 * from the position kept in a Reader. The outcome is then turned into a Result that sets an
 * unreachable server apart from other failures.
 */
#include "platform/net/MailSender.h"

#include "platform/net/CurlEasy.h"

#include <QUrl>

#include <cstring>

namespace net {
namespace {

struct Reader {
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
};

// libcurl calls this until it returns 0. With 100 bytes left and room for 64, the calls return 64,
// 36 and 0.
size_t readMessage(char* buffer, size_t size, size_t count, void* user) {
    auto* reader = static_cast<Reader*>(user);
    const qsizetype left = reader->data->size() - reader->offset;
    const auto room = static_cast<qsizetype>(size * count);
    const qsizetype n = left < room ? left : room;
    if (n > 0)
        std::memcpy(buffer, reader->data->constData() + reader->offset, static_cast<size_t>(n));
    reader->offset += n;
    return static_cast<size_t>(n);
}

// The addresses are put between < and > in SMTP commands, so a line break, blank, comma or bracket
// inside one would change the command. The cast makes bytes above 0x7e fail whether char is signed
// or not.
bool plainAddress(const QByteArray& address) {
    if (address.isEmpty())
        return false;
    for (char c : address)
        if (c <= ' ' || c == '<' || c == '>' || c == ',' || static_cast<unsigned char>(c) > 0x7e)
            return false;
    return true;
}

MailSender::Result failed(const QString& text) {
    return {false, MailSender::Failure::Other, text};
}

} // namespace

MailSender::MailSender(TransferOptions options) : m_options(std::move(options)) {}

MailSender::Result MailSender::send(const SmtpAccount& account, const QByteArray& from, const QByteArray& to,
                                    const QByteArray& message) const {
    if (!plainAddress(from) || !plainAddress(to))
        return failed(QStringLiteral("not a plain address"));
    QUrl url;
    url.setScheme(QStringLiteral("smtps"));
    url.setHost(account.host, QUrl::StrictMode);
    url.setPort(account.port);
    // The empty host is tested by itself, as a URL can be valid without one.
    if (account.host.isEmpty() || !url.isValid())
        return failed(QStringLiteral("not a server name: %1").arg(account.host));
    CurlEasy easy(m_options);
    CURL* h = easy.handle();
    if (!h)
        return failed(QStringLiteral("libcurl could not start a transfer"));
    const QByteArray address = url.toEncoded();
    const QByteArray user = account.userName.toUtf8();
    QByteArray password = account.password.toUtf8();
    const QByteArray envelopeFrom = '<' + from + '>';
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtps");
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, envelopeFrom.constData());
    // libcurl copies its string options but not this list, so it is freed only after the run.
    curl_slist* recipients = curl_slist_append(nullptr, ('<' + to + '>').constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
    Reader reader{&message, 0};
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(h, CURLOPT_READDATA, &reader);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));

    const CurlEasy::Outcome outcome = easy.run();
    curl_slist_free_all(recipients);
    password.fill('\0');
    if (outcome.ok)
        return {true, Failure::None, {}};
    // Starts as Failure::Other and is narrowed only when no connection was made.
    Result result = failed(outcome.error);
    if (outcome.unreachable())
        result.failure = Failure::Unreachable;
    return result;
}

} // namespace net
