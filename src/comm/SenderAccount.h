#pragma once

#include "comm/MailMessage.h"
#include "comm/MailProvider.h"

#include <QString>

#include <optional>

namespace comm {

// What the sender settings window does with its boxes: the checks, the
// store, the test message. It asks nothing; the window shows the texts.
class SenderAccount {
public:
    // The boxes as the window shows them after its load.
    struct Boxes {
        QString local;    // before "@"
        QString domain;   // after "@"; the provider's domain when none is stored
        QString password; // plain; empty when none is stored or it cannot be opened
        bool passwordUnreadable = false;
    };
    static Boxes load(const MailProvider& provider);

    // The save's and the test's checks, in order: the text of the warning,
    // or nullopt when both pass. Blanks are a password like any other.
    static std::optional<QString> refusal(const QString& local, const QString& password);
    static QString address(const QString& local, const QString& domain) { return local + u'@' + domain; }
    // Stores the three values; false (nothing stored) when the password could
    // not be sealed.
    static bool save(const MailProvider& provider, const QString& local, const QString& domain,
                     const QString& password);
    static QString sealFailure();
    // The stored password cannot be opened any more (its key or keyring
    // entry is gone): it must be typed again, in this window
    // (`inSettingsWindow`) or in the settings window.
    static QString passwordLost(bool inSettingsWindow);

    static MailAccount account(const MailProvider& provider, const QString& userName,
                               const QString& password);
    static MailMessage testMessage(const QString& address);
    static QString testSent(const QString& address);
    static QString testFailed();
};

} // namespace comm
