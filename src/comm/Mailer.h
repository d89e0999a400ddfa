#pragma once

#include "comm/MailMessage.h"

namespace comm {

// Sends one message and answers only whether it went out; the windows turn
// the answer into their own messages. Tests record instead.
class Mailer {
public:
    virtual ~Mailer() = default;
    virtual bool Send_Mail(const MailAccount& account, const MailMessage& message) = 0;
};

} // namespace comm
