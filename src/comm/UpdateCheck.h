#pragma once

#include "comm/UpdateLinks.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace comm {

// How long the update check waits, and whom it trusts.
struct UpdateLimits {
    int pageSeconds = 10; // the page must come within this
    // The updater may take as long as the line needs, but not crawl slower
    // than `lowSpeedBytes` a second for this long: a server that trickles a
    // byte now and then would otherwise hold the check for good.
    int lowSpeedSeconds = 60;
    QString caFile; // tests trust their own authority
    int lowSpeedBytes = 1024;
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

    // A downloaded updater that answered to the maker's key, with the
    // signature it answered with, to be checked again before it is started.
    struct Updater {
        QString path;
        QByteArray signature;
    };
    enum class Failure {
        None,
        NotLoaded, // the signature or the updater did not come
        NotSigned, // no signature of the maker's for these bytes
        NoKey,     // the maker's key in the settings is no key
        Stopped,   // the tick asked to stop
    };
    struct Download {
        std::optional<Updater> updater;
        Failure failure = Failure::None;
        QString error; // why, for the program's developers
    };
    // Fetches the updater's signature, downloads the updater into `folder`
    // (made private to the user) as a working file and, when the signature
    // answers to the maker's key, puts it in place as "UpdateVKR.exe".
    // Otherwise nothing is left in the folder. A tick that answers false
    // ends the transfer at once (Stopped).
    Download downloadUpdater(const QString& folder, const Tick& tick) const;
    // Whether the file still carries the signature it was downloaded with
    // under the maker's key: it is checked again right before it is started.
    bool stillSigned(const Updater& updater) const;
    // Removes the working file a check that was ended mid-download (the
    // program killed) left in `folder`.
    static void removeLeftovers(const QString& folder);

    // A published signature: the 64 bytes as they are, or their base64 text;
    // nullopt for anything else.
    static std::optional<QByteArray> publishedSignature(const QByteArray& body);

    static QString updaterName() { return QStringLiteral("UpdateVKR.exe"); }
    // The file the updater is downloaded into before its signature is checked.
    static QString workingName() { return updaterName() + QStringLiteral(".part"); }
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
