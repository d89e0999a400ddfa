#pragma once

#include <QString>

#include <optional>

namespace comm {

// The mail password's stored form. Where the desktop has a keyring, the
// password is kept there and the settings store holds only a mark that
// says so; elsewhere it is sealed by sys::ProtectedData under the user's
// own key file. Either way the settings store never holds it as plain text,
// and where there is a keyring a copy of the settings folder does not carry
// both the lock and the key.
class MailPassword {
public:
    // nullopt when neither the keyring took it nor the user's key can be
    // read or made.
    static std::optional<QString> CodePSW(const QString& password);
    // nullopt for a stored form that cannot be opened: the keyring's entry is
    // gone or the keyring cannot be asked, the key file is lost or another,
    // the value was altered, or it is a plain text left by an older program.
    static std::optional<QString> DeCodePSW(const QString& stored);

    // The mark stored in place of a password kept in the keyring.
    static QString keyringMark() { return QStringLiteral("keyring:v1"); }
};

} // namespace comm
