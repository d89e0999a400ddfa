#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace sys {

// The desktop's keyring: secrets kept by the user's session (the Secret
// Service of GNOME and others, KDE's wallet), locked with the user's login,
// outside every file of the program. Where the session has none, callers
// keep the secret in a form of their own (ProtectedData). Tests install a
// MemoryKeyring instead of the desktop's.
class Keyring {
public:
    virtual ~Keyring() = default;
    // False where there is no keyring to ask; answered at once, without
    // waiting for a service that is not there.
    virtual bool available() = 0;
    // False when the keyring did not take it.
    virtual bool store(const QString& key, const QString& secret) = 0;
    // nullopt when the keyring has no such entry or cannot be asked.
    virtual std::optional<QString> read(const QString& key) = 0;

    static Keyring& current();
    // Installs a keyring for the life of the program or of a test; nullptr
    // brings back the desktop's. The caller keeps ownership.
    static void install(Keyring* keyring);
};

// The Secret Service or KDE's wallet through QtKeychain, over the D-Bus
// session of the desktop. Without a session bus (a console login, a build
// machine) it is not available, and no D-Bus connection is tried; a keyring
// that fails or does not answer within `timeoutMs` is not asked again while
// the program runs.
class DesktopKeyring : public Keyring {
public:
    explicit DesktopKeyring(int timeoutMs = 20000) : m_timeoutMs(timeoutMs) {}
    bool available() override;
    bool store(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;

    // Whether the environment names a D-Bus session bus (the variable, or the
    // socket of the user's runtime folder).
    static bool sessionBus();

private:
    int m_timeoutMs;
    bool m_failed = false;
};

// A keyring in memory, for tests: available when `open` says so.
class MemoryKeyring : public Keyring {
public:
    explicit MemoryKeyring(bool isOpen = true) : open(isOpen) {}
    bool available() override { return open; }
    bool store(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool open = true;
    QHash<QString, QString> entries;
};

} // namespace sys
