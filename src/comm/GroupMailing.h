#pragma once

#include "comm/Mailer.h"

#include <QString>

#include <vector>

namespace comm {

// Mail to every ticked and addressed row of a mailing list, one message per
// row, in the order shown; the first message that does not go out stops the
// walk (the rows before it have theirs, the rows after it get nothing).
class GroupMailing {
public:
    struct Row {
        bool ticked = false;
        QString address;
    };
    struct Outcome {
        int sent = 0;
        bool failed = false;
        MailFailure failure = MailFailure::None; // why the failed message did not go out
        QString attachmentProblem;               // the sentence when an attached file was the cause
        // "Рассылка завершена." only when something went out and nothing failed.
        bool done() const { return sent > 0 && !failed; }
    };

    // `message`'s recipient is replaced by each row's address.
    static Outcome send(const std::vector<Row>& rows, Mailer& mailer, const MailAccount& account,
                        const MailMessage& message);
    static QString text(const Outcome& outcome);
};

} // namespace comm
