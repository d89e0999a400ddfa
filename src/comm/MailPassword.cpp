#include "comm/MailPassword.h"

#include "platform/system/ProtectedData.h"

namespace comm {
namespace {

const QByteArray kPurpose("Velkora mail sendpassword");

} // namespace

std::optional<QString> MailPassword::CodePSW(const QString& password) {
    return sys::ProtectedData::protect(password, kPurpose);
}

std::optional<QString> MailPassword::DeCodePSW(const QString& stored) {
    return sys::ProtectedData::unprotect(stored, kPurpose);
}

} // namespace comm
