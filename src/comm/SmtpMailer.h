#pragma once

#include "comm/Mailer.h"
#include "platform/net/MimeMessage.h"
#include "platform/net/TransferOptions.h"

#include <optional>

namespace comm {

// The mailer of the program: one SMTP connection (TLS from its start, the
// server's certificate verified) per message. Every file is read before
// anything is sent: a message whose attachment cannot be read is not sent
// at all, so a "not sent" never hides a message that went out without it.
class SmtpMailer : public Mailer {
public:
    explicit SmtpMailer(net::TransferOptions options = {});

    bool Send_Mail(const MailAccount& account, const MailMessage& message) override;
    MailFailure lastFailure() const override { return m_lastFailure; }
    QString attachmentProblem() const override { return m_attachmentProblem; }

    // What one letter may carry in files, in all: the file is read whole and
    // sent encoded, and no mail server takes letters much larger.
    static constexpr qint64 kMostAttachmentBytes = 64LL << 20;

    // The message as it would go out; nullopt when an address is not one
    // plain address or an attachment cannot be read (lastError says which).
    std::optional<net::MimeMessage> compose(const MailMessage& message);
    // Why the last message did not go out, for the program's developers; it
    // never holds the password.
    QString lastError() const { return m_lastError; }

private:
    net::TransferOptions m_options;
    QString m_lastError;
    QString m_attachmentProblem;
    MailFailure m_lastFailure = MailFailure::None;
};

} // namespace comm
