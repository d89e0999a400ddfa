#pragma once

#include <QString>

namespace comm {

// The sender's account as the settings store keeps it: section "mail" under
// the executable's name, three texts, a missing one read as empty. The
// password is kept only in its protected form (MailPassword).
struct MailSettings {
    QString smtpserver;
    QString sendusername;
    QString sendpassword; // the stored form

    static MailSettings read();
    // The three values, together and in this order.
    static void write(const MailSettings& settings);
    // Mail counts as set up when all three are non-empty.
    bool setUp() const { return !smtpserver.isEmpty() && !sendusername.isEmpty() && !sendpassword.isEmpty(); }
};

} // namespace comm
