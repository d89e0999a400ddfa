#include "comm/UpdateLinks.h"

#include "platform/system/SettingsStore.h"

namespace comm {

UpdateLinks UpdateLinks::read() {
    const sys::SettingsStore store;
    const QString section = QStringLiteral("Links");
    UpdateLinks links;
    links.UpdateServer =
        store.value(section, QStringLiteral("UpdateServer"), QStringLiteral("https://velkora.example.org"));
    while (links.UpdateServer.endsWith(u'/'))
        links.UpdateServer.chop(1);
    links.checksumUrl = store.value(section, QStringLiteral("UpdateChecksum"),
                                    links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sha256"));
    return links;
}

} // namespace comm
