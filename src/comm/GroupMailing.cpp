/*
 * Sends a copy of one message to each chosen address in turn and sums up the run in an Outcome,
 * which `text` turns into the sentence for the user.
 */
#include "comm/GroupMailing.h"

namespace comm {

GroupMailing::Outcome GroupMailing::send(const std::vector<Row>& rows, Mailer& mailer,
                                         const MailAccount& account, const MailMessage& message) {
    Outcome outcome;
    for (const Row& row : rows) {
        if (!row.ticked || row.address.isEmpty())
            continue;
        // The copy leaves the caller's message and its recipient unchanged.
        MailMessage one = message;
        one.recipient = row.address;
        if (!mailer.Send_Mail(account, one)) {
            outcome.failed = true;
            // The cause is read right after the failed call, while the mailer still describes this
            // message.
            outcome.failure = mailer.lastFailure();
            outcome.attachmentProblem = mailer.attachmentProblem();
            break;
        }
        ++outcome.sent;
    }
    return outcome;
}

QString GroupMailing::text(const Outcome& outcome) {
    if (outcome.failure == MailFailure::Attachment)
        return QStringLiteral("Не удалось выполнить рассылку! ") + outcome.attachmentProblem;
    // A list with nothing ticked or addressed sends nothing, so it also gets the failure sentence.
    return outcome.done() ? QStringLiteral("Рассылка завершена.")
                          : QStringLiteral("Не удалось выполнить рассылку! Проверьте настройки почты "
                                           "отправителя и подключение к интернету.");
}

} // namespace comm
