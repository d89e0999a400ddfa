/*
 * Fills a WebLinks from the settings store, passing a built-in default beside each key. Nothing is
 * kept between calls: each read() makes its own store object and looks every value up again.
 */
#include "core/WebLinks.h"

#include "platform/system/SettingsStore.h"

namespace core {

WebLinks WebLinks::read() {
    const sys::SettingsStore store;
    const QString section = QStringLiteral("Links");
    WebLinks links;
    links.siteName = store.value(section, QStringLiteral("SiteName"), QStringLiteral("velkora.example.org"));
    links.siteUrl =
        store.value(section, QStringLiteral("SiteUrl"), QStringLiteral("https://velkora.example.org/"));
    // Keys count from 1 but the list from 0, so "Video3" lands in videos[2]. The number also goes
    // into the default address.
    for (int i = 1; i <= 5; ++i)
        links.videos << store.value(section, QStringLiteral("Video%1").arg(i),
                                    QStringLiteral("https://velkora.example.org/video/%1").arg(i));
    links.schoolName =
        store.value(section, QStringLiteral("SchoolName"), QStringLiteral("Спортивная школа «Велкора»"));
    links.schoolUrl =
        store.value(section, QStringLiteral("SchoolUrl"), QStringLiteral("https://school.example.org/"));
    links.supportMail =
        store.value(section, QStringLiteral("SupportMail"), QStringLiteral("support@velkora.example.org"));
    return links;
}

} // namespace core
