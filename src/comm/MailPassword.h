#pragma once

#include <QString>

#include <optional>

namespace comm {

// The mail password's stored form: sealed by sys::ProtectedData under the
// user's own key, so the settings store never holds it as plain text.
class MailPassword {
public:
    // nullopt when the user's key can be neither read nor made.
    static std::optional<QString> CodePSW(const QString& password);
    // nullopt for a stored form that cannot be opened (altered, written under
    // another key, or a plain text left by an older program).
    static std::optional<QString> DeCodePSW(const QString& stored);
};

} // namespace comm
