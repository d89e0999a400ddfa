/*
 * Turns a message into a MIME letter and hands it to the SMTP sender. Send_Mail first has
 * compose() check the addresses and read all attachments into memory, and connects only when that
 * succeeds. Both record why they failed in shared members: a text for developers, a sentence for
 * the user about an attachment, and the kind of failure. Those members describe the latest call,
 * so they are to be read before the next one.
 */
#include "comm/SmtpMailer.h"

#include "platform/net/MailAddress.h"
#include "platform/net/MailSender.h"
#include "platform/system/Clock.h"
#include "platform/system/InputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace comm {

SmtpMailer::SmtpMailer(net::TransferOptions options) : m_options(std::move(options)) {}

std::optional<net::MimeMessage> SmtpMailer::compose(const MailMessage& message) {
    // Cleared first, since Send_Mail takes a non-empty problem to mean that an attachment stopped
    // the letter; one left from an earlier letter would mislabel a bad address.
    m_attachmentProblem.clear();
    const std::optional<QByteArray> to = net::MailAddress::normalized(message.recipient);
    const std::optional<QByteArray> from = net::MailAddress::normalized(message.sender);
    if (!to || !from) {
        // When both addresses are bad, the recipient is the one named.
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
    const auto refuse = [this](const QString& path, const QString& problem) {
        m_lastError = QStringLiteral("%1: %2").arg(path, problem);
        m_attachmentProblem = problem;
    };
    const auto tooLarge = [](const QString& path) {
        // The shift turns bytes into whole megabytes: 64 << 20 bytes is shown as 64.
        return QStringLiteral(
                   "Файл «%1» не поместится в письмо: приложить к одному письму можно не больше %2 МБ.")
            .arg(QFileInfo(path).fileName())
            .arg(kMostAttachmentBytes >> 20);
    };
    qint64 total = 0; // bytes of the files read so far
    for (const QString& path : message.attachments) {
        if (path.isEmpty())
            continue;
        // Only a regular file: opening a FIFO would wait for a writer for good.
        QFile file;
        if (const sys::InputFile::Refusal r = sys::InputFile::open(file, path);
            r != sys::InputFile::Refusal::None) {
            refuse(path, sys::InputFile::message(r, path));
            return std::nullopt;
        }
        // The size is compared before reading, so a huge file is refused without being loaded.
        // With 60 MB already read, a file of 5 MB stops here.
        if (total + file.size() > kMostAttachmentBytes) {
            refuse(path, tooLarge(path));
            return std::nullopt;
        }
        net::MimeMessage::Attachment a;
        a.fileName = QFileInfo(path).fileName();
        // One byte past what is left tells a file that grew meanwhile.
        a.data = file.read(kMostAttachmentBytes - total + 1);
        // read() returns an empty array on an error as well as for an empty file; only error()
        // tells them apart.
        if (file.error() != QFileDevice::NoError) {
            refuse(path, QStringLiteral("Не удалось прочитать файл «%1».").arg(a.fileName));
            return std::nullopt;
        }
        total += a.data.size();
        // Catches a file that grew after the size check: with 4 MB left, up to 4 MB and one byte
        // are read, and that extra byte takes the total over the limit.
        if (total > kMostAttachmentBytes) {
            refuse(path, tooLarge(path));
            return std::nullopt;
        }
        // The type is chosen by the file name's extension alone; the content is not looked at.
        a.contentType = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
        mime.attachments.push_back(std::move(a));
    }
    return mime;
}

bool SmtpMailer::Send_Mail(const MailAccount& account, const MailMessage& message) {
    m_lastError.clear();
    // Set beforehand for the paths that return early: a bad address stays Refused, and only an
    // attachment problem changes it.
    m_lastFailure = MailFailure::Refused;
    const std::optional<net::MimeMessage> mime = compose(message);
    if (!mime) {
        if (!m_attachmentProblem.isEmpty())
            m_lastFailure = MailFailure::Attachment;
        return false;
    }
    // A copy, so the tick set for this letter does not stay in m_options.
    net::TransferOptions options = m_options;
    if (whileSending)
        options.tick = [this] {
            // whileSending is looked up anew on each tick, so it must stay set until send()
            // returns; calling an empty std::function throws.
            whileSending();
            return true;
        };
    const net::MailSender::Result result =
        net::MailSender(options).send({account.server, account.port, account.userName, account.password},
                                      mime->from, mime->to, mime->build());
    m_lastError = result.error;
    // Only a failed connection is told apart; every other failure of the sender counts as Refused.
    m_lastFailure = result.sent                                               ? MailFailure::None
                    : result.failure == net::MailSender::Failure::Unreachable ? MailFailure::Unreachable
                                                                              : MailFailure::Refused;
    return result.sent;
}

} // namespace comm
