#pragma once

#include <memory>

class QWidget;
class frmWait;

namespace comm {

class Mailer;

// The wait box while letters go out: shown over `owner` for the life of the
// object, with the wait cursor, and painted throughout, since the mailer
// lets the program's paint and timer events through while it waits on the
// server (the user's clicks and keys wait until the letters are out).
class SendingWait {
public:
    SendingWait(Mailer& mailer, QWidget* owner);
    ~SendingWait();
    SendingWait(const SendingWait&) = delete;
    SendingWait& operator=(const SendingWait&) = delete;

private:
    Mailer& m_mailer;
    std::unique_ptr<frmWait> m_wait;
};

} // namespace comm
