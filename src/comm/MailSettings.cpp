/*
 * Moves the mail account's three texts between a struct and the "mail" section of a settings store
 * named after the executable. Nothing is checked or decoded here: the password passes through in
 * its stored form.
 */
#include "comm/MailSettings.h"

#include "platform/system/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace comm {
namespace {

sys::SettingsStore store() {
    return sys::SettingsStore(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

const QString kSection = QStringLiteral("mail");

} // namespace

MailSettings MailSettings::read() {
    const sys::SettingsStore s = store();
    // The values fill the struct by position, so their order must follow the fields' order in
    // MailSettings.
    return {s.value(kSection, QStringLiteral("smtpserver")),
            s.value(kSection, QStringLiteral("sendusername")),
            s.value(kSection, QStringLiteral("sendpassword"))};
}

void MailSettings::write(const MailSettings& settings) {
    // The store opens under the same name as in read(), so a renamed executable would look in
    // another place.
    sys::SettingsStore s = store();
    s.setValue(kSection, QStringLiteral("smtpserver"), settings.smtpserver);
    s.setValue(kSection, QStringLiteral("sendusername"), settings.sendusername);
    s.setValue(kSection, QStringLiteral("sendpassword"), settings.sendpassword);
}

} // namespace comm
