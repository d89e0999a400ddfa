#pragma once

#include <QString>

namespace comm {

// Where the update check looks: the maker's web server (`UpdateServer`,
// https) and, on it, the program page, the updater and the updater's
// published SHA-256. Settings of section "Links", read and never written.
struct UpdateLinks {
    QString UpdateServer; // scheme and host, no "/" at the end
    QString checksumUrl;  // a text whose first word is the updater's SHA-256 in hex

    QString pageUrl() const { return UpdateServer + QStringLiteral("/progs/"); }
    QString updaterUrl() const { return UpdateServer + QStringLiteral("/gallery/UpdateVKR.txt"); }

    static UpdateLinks read();
};

} // namespace comm
