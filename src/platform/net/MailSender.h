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

    // `from` and `to` are plain addresses (MailAddress::normalized); `message`
    // is the whole message (MimeMessage::build). True when the server took it.
    // `error` gets libcurl's reason, which never holds the password.
    bool send(const SmtpAccount& account, const QByteArray& from, const QByteArray& to,
              const QByteArray& message, QString* error = nullptr) const;

private:
    TransferOptions m_options;
};

} // namespace net
