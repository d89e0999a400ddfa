#pragma once

#include "comm/MailMessage.h"

#include <functional>

namespace comm {

// Why the last message did not go out, as far as the user can act on it.
enum class MailFailure {
    None,
    Unreachable, // no connection to the server: its name, the line, the port
    Refused,     // anything after the connection: the login, a recipient, a stall
    Attachment,  // an attached file could not be read or is too large: nothing was sent
};

// Sends one message and answers whether it went out; the windows turn the
// answer into their own messages. Tests record instead.
class Mailer {
public:
    virtual ~Mailer() = default;
    virtual bool Send_Mail(const MailAccount& account, const MailMessage& message) = 0;
    // Why the last Send_Mail answered false.
    virtual MailFailure lastFailure() const { return MailFailure::Refused; }
    // After MailFailure::Attachment: the sentence for the user, naming the file.
    virtual QString attachmentProblem() const { return {}; }

    // Called again and again while a message goes out, so that the windows
    // stay painted (SendingWait); nothing when empty.
    std::function<void()> whileSending;
};

} // namespace comm
