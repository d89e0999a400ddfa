#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sys {

// Secrets that the settings store keeps in a form that is not plain text.
// There is no keyring on this system, so the program keeps its own: a random
// 256-bit key in a file beside the settings file, created readable and
// writable by the user alone (0600); a secret is sealed with AES-256-GCM under
// it. The settings file alone (copied, backed up, shown on a screen) gives the
// secret away to no one; whoever can read the user's files, the key file
// included (the user, root, anything running as the user), can open it.
// A sealed value that was altered, sealed for another purpose or under
// another key opens to nothing.
class ProtectedData {
public:
    // "v1:" followed by base64 of nonce, sealed text and tag; nullopt when no
    // key could be read or made.
    static std::optional<QString> protect(const QString& plain, const QByteArray& purpose);
    static std::optional<QString> unprotect(const QString& stored, const QByteArray& purpose);
    // The key file: "velkora.key" in the folder of the user's settings file.
    static QString keyFilePath();
};

} // namespace sys
