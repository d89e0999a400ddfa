#include "comm/SmtpMailer.h"

#include "platform/net/MailAddress.h"
#include "platform/net/MailSender.h"
#include "platform/system/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace comm {

SmtpMailer::SmtpMailer(net::TransferOptions options) : m_options(std::move(options)) {}

std::optional<net::MimeMessage> SmtpMailer::compose(const MailMessage& message) {
    const std::optional<QByteArray> to = net::MailAddress::normalized(message.recipient);
    const std::optional<QByteArray> from = net::MailAddress::normalized(message.sender);
    if (!to || !from) {
        m_lastError =
            QStringLiteral("not a plain e-mail address: %1").arg(!to ? message.recipient : message.sender);
        return std::nullopt;
    }
    net::MimeMessage mime;
    mime.from = *from;
    mime.to = *to;
    mime.subject = message.subject;
    mime.text = message.text;
    mime.date = sys::Clock::now();
    const QMimeDatabase types;
    for (const QString& path : message.attachments) {
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_lastError = QStringLiteral("%1: %2").arg(path, file.errorString());
            return std::nullopt;
        }
        net::MimeMessage::Attachment a;
        a.fileName = QFileInfo(path).fileName();
        a.data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            m_lastError = QStringLiteral("%1: %2").arg(path, file.errorString());
            return std::nullopt;
        }
        a.contentType = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
        mime.attachments.push_back(std::move(a));
    }
    return mime;
}

bool SmtpMailer::Send_Mail(const MailAccount& account, const MailMessage& message) {
    m_lastError.clear();
    m_lastFailure = MailFailure::Refused;
    const std::optional<net::MimeMessage> mime = compose(message);
    if (!mime)
        return false;
    net::TransferOptions options = m_options;
    if (whileSending)
        options.tick = [this] {
            whileSending();
            return true;
        };
    const net::MailSender::Result result =
        net::MailSender(options).send({account.server, account.port, account.userName, account.password},
                                      mime->from, mime->to, mime->build());
    m_lastError = result.error;
    m_lastFailure = result.sent                                               ? MailFailure::None
                    : result.failure == net::MailSender::Failure::Unreachable ? MailFailure::Unreachable
                                                                              : MailFailure::Refused;
    return result.sent;
}

} // namespace comm
