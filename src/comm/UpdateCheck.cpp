/*
 * Fetches the page that announces versions and downloads an updater that is accepted only with a
 * valid Ed25519 signature. downloadUpdater works in a fixed order: clear old files, check the key,
 * fetch the signature, download to a working name, verify, and only then rename to the final name.
 * A file under the final name has therefore passed the check in that run. stillSigned repeats the
 * check later from the path and signature that the download returned.
 */
#include "comm/UpdateCheck.h"

#include "platform/net/HttpClient.h"
#include "platform/system/Paths.h"
#include "platform/system/PrivateFolder.h"
#include "platform/system/SignedFile.h"

#include <QFile>

namespace comm {
namespace {

// The options shared by every request; callers add their own time limits, since a small page and a
// large file need different ones.
net::TransferOptions transfer(const UpdateLimits& limits, const UpdateCheck::Tick& tick) {
    net::TransferOptions options;
    options.lowSpeedSeconds = limits.lowSpeedSeconds;
    options.caFile = limits.caFile;
    options.tick = tick;
    return options;
}

} // namespace

UpdateCheck::UpdateCheck(UpdateLinks links, UpdateLimits limits)
    : m_links(std::move(links)), m_limits(std::move(limits)) {}

std::optional<QByteArray> UpdateCheck::fetchPage(const Tick& tick) const {
    net::TransferOptions options = transfer(m_limits, tick);
    // Connecting may take 20 seconds at most, and never longer than the whole request: a
    // pageSeconds of 60 gives 20 and 60 seconds, one of 10 gives 10 for both.
    options.connectTimeoutMs = std::min(m_limits.pageSeconds, 20) * 1000;
    options.timeoutMs = m_limits.pageSeconds * 1000;
    net::HttpClient client(options);
    client.setMaxBytes(8 * 1024 * 1024);
    const net::HttpResponse response =
        client.get(m_links.pageUrl(), {{"Accept-Charset", "windows-1251"},
                                       {"Keep-Alive", "300"},
                                       {"Connection", "keep-alive"},
                                       {"Content-Type", "application/x-www-form-urlencoded"}});
    // An empty body counts as a failure, so a caller that gets a page has something to search.
    if (!response.ok || response.body.isEmpty())
        return std::nullopt;
    return response.body;
}

bool UpdateCheck::namesVersion(const QByteArray& page, const QString& versionTag) {
    // Every text contains the empty string, so without the first test an empty tag would be found
    // on any page.
    return !versionTag.isEmpty() && page.contains(versionTag.toUtf8());
}

// Accepts the signature as raw bytes or as base64 text. Raw is tried first and untrimmed, since a
// raw signature may begin or end with a byte that looks like a blank.
std::optional<QByteArray> UpdateCheck::publishedSignature(const QByteArray& body) {
    if (body.size() == sys::SignedFile::kSignatureBytes)
        return body;
    // Trimming drops the line break a text file ends with; any other stray character makes the
    // strict decoding fail instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(body.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != sys::SignedFile::kSignatureBytes)
        return std::nullopt;
    return decoded.decoded;
}

QString UpdateCheck::updateFolder() {
    return sys::userFolder() + QStringLiteral("/update");
}

QString UpdateCheck::updaterPath() {
    sys::PrivateFolder::make(updateFolder());
    return updateFolder() + u'/' + updaterName();
}

bool UpdateCheck::updaterRunsHere() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

void UpdateCheck::removeLeftovers(const QString& folder) {
    QFile::remove(folder + u'/' + workingName());
}

// Reads the file on disk again, so an updater changed or removed since its download no longer
// passes.
bool UpdateCheck::stillSigned(const Updater& updater) const {
    return sys::SignedFile::verify(updater.path, updater.signature, m_links.publicKey);
}

UpdateCheck::Download UpdateCheck::downloadUpdater(const QString& folder, const Tick& tick) const {
    const QString target = folder + u'/' + updaterName();
    const QString working = folder + u'/' + workingName();
    // An updater left from an earlier check is never the one started after this one failed.
    QFile::remove(target);
    // Also clears a working file left by a download that was cut short.
    removeLeftovers(folder);
    const auto failed = [](Failure failure, const QString& error) {
        return Download{std::nullopt, failure, error};
    };
    // Tested before any request: without a usable key no download could be verified.
    if (m_links.publicKey.size() != sys::SignedFile::kPublicKeyBytes)
        return failed(Failure::NoKey, QStringLiteral("the setting Links/UpdateKey is no Ed25519 public key"));
    net::TransferOptions small = transfer(m_limits, tick);
    small.timeoutMs = m_limits.pageSeconds * 1000;
    net::HttpClient signatureClient(small);
    // A signature takes 64 bytes, or 88 characters in base64, so a small cap is plenty.
    signatureClient.setMaxBytes(4096);
    const net::HttpResponse published = signatureClient.get(m_links.signatureUrl);
    // Asked before the general failure below, so that a stop by the user is not reported as a
    // loading error.
    if (published.cancelled)
        return failed(Failure::Stopped, published.error);
    // A server that answers but publishes no signature has no update the maker signed.
    if (!published.ok)
        return failed(published.status == 404 ? Failure::NotSigned : Failure::NotLoaded,
                      QStringLiteral("%1: %2").arg(m_links.signatureUrl, published.error));
    // A successful answer may still be some other page; a body that is no signature counts as not
    // signed.
    const std::optional<QByteArray> signature = publishedSignature(published.body);
    if (!signature)
        return failed(Failure::NotSigned,
                      QStringLiteral("%1 holds no Ed25519 signature").arg(m_links.signatureUrl));
    QString reason;
    if (!sys::PrivateFolder::make(folder, &reason))
        return failed(Failure::NotLoaded, reason);
    net::TransferOptions large = transfer(m_limits, tick);
    // The updater gets no overall time limit here, as its size and the line's speed vary; the
    // low-speed limits end a stalled transfer instead.
    large.lowSpeedBytes = m_limits.lowSpeedBytes;
    const net::HttpClient client(large);
    bool cancelled = false;
    if (!client.download(m_links.updaterUrl(), working, &reason, &cancelled))
        return failed(cancelled ? Failure::Stopped : Failure::NotLoaded,
                      QStringLiteral("%1: %2").arg(m_links.updaterUrl(), reason));
    // Carries the final path already, though the file still has its working name; it is returned
    // only after the rename.
    const Updater checked{target, *signature};
    // The working file is the one verified, so unverified bytes never stand under the name that
    // gets started.
    if (!sys::SignedFile::verify(working, checked.signature, m_links.publicKey)) {
        QFile::remove(working);
        return failed(Failure::NotSigned,
                      QStringLiteral("%1 does not carry the maker's signature").arg(m_links.updaterUrl()));
    }
    // QFile::rename does not overwrite, so this relies on the old target having been removed at
    // the start; if that removal failed, the download ends here as NotLoaded.
    if (!QFile::rename(working, target)) {
        QFile::remove(working);
        return failed(Failure::NotLoaded,
                      QStringLiteral("cannot put the updater in place as %1").arg(target));
    }
    return {checked, Failure::None, {}};
}

} // namespace comm
