#pragma once

#include "platform/net/TransferOptions.h"

#include <QByteArray>
#include <QString>

namespace net {

// The SMTP account a message goes out through.
struct SmtpAccount {
    QString host;
    int port = 465;
    QString userName;
    QString password; // in plain text only for the length of the call
};

// Sends one message over SMTP with implicit TLS (RFC 8314: the connection is
// encrypted from its start, as on port 465), logged in with the account; the
// server's certificate is verified. There is no unencrypted mode.
class MailSender {
public:
    explicit MailSender(TransferOptions options = {});

    // Why a message did not go out, as far as a user can act on it.
    enum class Failure {
        None,
        Unreachable, // no connection to the server could be made (CurlEasy::Outcome::unreachable)
        Other,       // anything after it: a refused login or recipient, a lost connection, a stall
    };
    struct Result {
        bool sent = false; // the server took the message
        Failure failure = Failure::None;
        QString error; // libcurl's reason, which never holds the password
    };

    // `from` and `to` are plain addresses (MailAddress::normalized); `message`
    // is the whole message (MimeMessage::build).
    Result send(const SmtpAccount& account, const QByteArray& from, const QByteArray& to,
                const QByteArray& message) const;

private:
    TransferOptions m_options;
};

} // namespace net
