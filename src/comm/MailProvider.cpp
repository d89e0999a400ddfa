#include "comm/MailProvider.h"

#include "platform/system/SettingsStore.h"

namespace comm {

MailProvider MailProvider::read() {
    const sys::SettingsStore store;
    const QString section = QStringLiteral("MailProvider");
    MailProvider provider;
    provider.MailServerHost =
        store.value(section, QStringLiteral("ServerHost"), QStringLiteral("smtp.example.org"));
    provider.MailDomain = store.value(section, QStringLiteral("Domain"), QStringLiteral("example.org"));
    bool ok = false;
    const int port = store.value(section, QStringLiteral("ServerPort"), QStringLiteral("465")).toInt(&ok);
    provider.port = ok && port > 0 && port < 65536 ? port : 465;
    return provider;
}

} // namespace comm
