#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The web addresses of the help menu and the about box. They are settings
// (section "Links" of the settings store, never written by the program), so
// a distributor can point them elsewhere without a new build.
struct WebLinks {
    QString siteName;   // the program's site as named in texts
    QString siteUrl;    // the program's site
    QStringList videos; // the five video guides, in menu order
    QString schoolName; // the sports school the program was made for
    QString schoolUrl;
    QString supportMail; // where the program's failure messages send the user

    static WebLinks read();
};

} // namespace core
