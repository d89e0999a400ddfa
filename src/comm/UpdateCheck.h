#pragma once

#include "comm/UpdateLinks.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace comm {

// How long the update check waits, and whom it trusts.
struct UpdateLimits {
    int pageSeconds = 10;     // the page must come within this
    int lowSpeedSeconds = 60; // the updater may take as long as the line needs, but may not stall this long
    QString caFile;           // tests trust their own authority
};

// What the update check fetches from the maker's server, over HTTPS only.
// The updater is a program the user is about to start, so it is never taken
// on the server's word: it must carry the maker's signature, which whoever
// holds the server but not the maker's private key cannot make. It is kept
// in a folder only the user can write, from which it is started.
class UpdateCheck {
public:
    explicit UpdateCheck(UpdateLinks links, UpdateLimits limits = {});

    using Tick = std::function<bool()>;

    // The program page, asked with the headers the server has always been
    // sent. nullopt when no page came: no answer in time, no connection, an
    // error status (an error page says nothing of versions), an empty page.
    std::optional<QByteArray> fetchPage(const Tick& tick) const;
    // The version tag anywhere on the page, case counting.
    static bool namesVersion(const QByteArray& page, const QString& versionTag);

    // Fetches the updater's signature, downloads the updater into `folder`
    // (made private to the user) as a working file and, when the signature
    // answers to the maker's key, puts it in place as "UpdateVKR.exe" and
    // returns its path. Otherwise nullopt, nothing is left in the folder,
    // and `error` says why (for the program's developers).
    std::optional<QString> downloadUpdater(const QString& folder, const Tick& tick,
                                           QString* error = nullptr) const;

    // A published signature: the 64 bytes as they are, or their base64 text;
    // nullopt for anything else.
    static std::optional<QByteArray> publishedSignature(const QByteArray& body);

    static QString updaterName() { return QStringLiteral("UpdateVKR.exe"); }
    // The user's private folder for the updater, beside the settings file.
    static QString updateFolder();
    // The updater's path in it, for the removal once the update is
    // installed; the folder is made (private) when missing.
    static QString updaterPath();
    // Whether this system can start the updater, a Windows program.
    static bool updaterRunsHere();

private:
    UpdateLinks m_links;
    UpdateLimits m_limits;
};

} // namespace comm
