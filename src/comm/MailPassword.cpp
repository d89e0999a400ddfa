#include "comm/MailPassword.h"

#include "platform/system/Keyring.h"
#include "platform/system/ProtectedData.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace comm {
namespace {

const QByteArray kPurpose("Velkora mail sendpassword");

// The keyring entry of the account the settings section "mail" holds, which
// lives under the executable's name.
QString keyringEntry() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral("/mail/sendpassword");
}

} // namespace

std::optional<QString> MailPassword::CodePSW(const QString& password) {
    sys::Keyring& keyring = sys::Keyring::current();
    if (keyring.available() && keyring.store(keyringEntry(), password))
        return keyringMark();
    return sys::ProtectedData::protect(password, kPurpose);
}

std::optional<QString> MailPassword::DeCodePSW(const QString& stored) {
    if (stored == keyringMark())
        return sys::Keyring::current().read(keyringEntry());
    return sys::ProtectedData::unprotect(stored, kPurpose);
}

} // namespace comm
