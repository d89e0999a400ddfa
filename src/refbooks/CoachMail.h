#pragma once

#include <QString>

namespace refbooks {

// What the coaches editor needs of the mail windows to write to a coach.
// The mail subsystem provides it; until then nothing is sent and the mail
// settings are taken as missing.
class CoachMail {
public:
    virtual ~CoachMail() = default;
    // True when the sender's mail account is stored.
    virtual bool CheckMail() { return false; }
    // The letter window addressed to the coach (frmMailSingle with MailFrom "SingleCoach").
    virtual void showMailSingle(const QString& name, const QString& address) {
        (void)name;
        (void)address;
    }
    // The sender's mail settings window (frmMailSet).
    virtual void showMailSet() {}
};

} // namespace refbooks
