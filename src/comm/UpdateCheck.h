#pragma once

#include "comm/UpdateLinks.h"
#include "platform/net/TransferOptions.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace comm {

// How long the update check waits, and whom it trusts.
struct UpdateLimits {
    int pageSeconds = 10;          // the page must come within this
    int downloadSeconds = 30 * 60; // the updater, however slow the line
    QString caFile;                // tests trust their own authority
};

// What the update check fetches from the maker's server, over HTTPS only.
// The updater is a program the user is about to start, so it is never taken
// as it comes: it must match the SHA-256 the server publishes beside it.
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

    // Fetches the published digest, downloads the updater into `folder` as a
    // working file and, when the two agree, puts it in place as
    // "UpdateVKR.exe" and returns its path. Otherwise nullopt, the working
    // file is removed, and `error` says why (for the program's developers).
    std::optional<QString> downloadUpdater(const QString& folder, const Tick& tick,
                                           QString* error = nullptr) const;

    // The first word of a published digest text ("<hex>  UpdateVKR.exe", as
    // sha256sum writes it) as 32 bytes; nullopt when it is not 64 hex digits.
    static std::optional<QByteArray> publishedDigest(const QByteArray& text);
    static QString updaterName() { return QStringLiteral("UpdateVKR.exe"); }

private:
    UpdateLinks m_links;
    UpdateLimits m_limits;
};

} // namespace comm
