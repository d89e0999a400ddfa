#include "comm/UpdateCheck.h"

#include "platform/net/HttpClient.h"
#include "platform/system/Paths.h"
#include "platform/system/PrivateFolder.h"
#include "platform/system/SignedFile.h"

#include <QFile>

namespace comm {
namespace {

net::TransferOptions transfer(const UpdateLimits& limits, const UpdateCheck::Tick& tick) {
    net::TransferOptions options;
    options.lowSpeedSeconds = limits.lowSpeedSeconds;
    options.caFile = limits.caFile;
    options.tick = tick;
    return options;
}

void say(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

UpdateCheck::UpdateCheck(UpdateLinks links, UpdateLimits limits)
    : m_links(std::move(links)), m_limits(std::move(limits)) {}

std::optional<QByteArray> UpdateCheck::fetchPage(const Tick& tick) const {
    net::TransferOptions options = transfer(m_limits, tick);
    options.connectTimeoutMs = std::min(m_limits.pageSeconds, 20) * 1000;
    options.timeoutMs = m_limits.pageSeconds * 1000;
    net::HttpClient client(options);
    client.setMaxBytes(8 * 1024 * 1024);
    const net::HttpResponse response =
        client.get(m_links.pageUrl(), {{"Accept-Charset", "windows-1251"},
                                       {"Keep-Alive", "300"},
                                       {"Connection", "keep-alive"},
                                       {"Content-Type", "application/x-www-form-urlencoded"}});
    if (!response.ok || response.body.isEmpty())
        return std::nullopt;
    return response.body;
}

bool UpdateCheck::namesVersion(const QByteArray& page, const QString& versionTag) {
    return !versionTag.isEmpty() && page.contains(versionTag.toUtf8());
}

std::optional<QByteArray> UpdateCheck::publishedSignature(const QByteArray& body) {
    if (body.size() == sys::SignedFile::kSignatureBytes)
        return body;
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

std::optional<QString> UpdateCheck::downloadUpdater(const QString& folder, const Tick& tick,
                                                    QString* error) const {
    const QString target = folder + u'/' + updaterName();
    const QString working = target + QStringLiteral(".part");
    // An updater left from an earlier check is never the one started after this one failed.
    QFile::remove(target);
    if (m_links.publicKey.size() != sys::SignedFile::kPublicKeyBytes) {
        say(error, QStringLiteral("the setting Links/UpdateKey is no Ed25519 public key"));
        return std::nullopt;
    }
    net::TransferOptions small = transfer(m_limits, tick);
    small.timeoutMs = m_limits.pageSeconds * 1000;
    net::HttpClient signatureClient(small);
    signatureClient.setMaxBytes(4096);
    const net::HttpResponse published = signatureClient.get(m_links.signatureUrl);
    if (!published.ok) {
        say(error, QStringLiteral("%1: %2").arg(m_links.signatureUrl, published.error));
        return std::nullopt;
    }
    const std::optional<QByteArray> signature = publishedSignature(published.body);
    if (!signature) {
        say(error, QStringLiteral("%1 holds no Ed25519 signature").arg(m_links.signatureUrl));
        return std::nullopt;
    }
    QString reason;
    if (!sys::PrivateFolder::make(folder, &reason)) {
        say(error, reason);
        return std::nullopt;
    }
    const net::HttpClient client(transfer(m_limits, tick));
    if (!client.download(m_links.updaterUrl(), working, &reason)) {
        say(error, QStringLiteral("%1: %2").arg(m_links.updaterUrl(), reason));
        return std::nullopt;
    }
    if (!sys::SignedFile::verify(working, *signature, m_links.publicKey)) {
        QFile::remove(working);
        say(error, QStringLiteral("%1 does not carry the maker's signature").arg(m_links.updaterUrl()));
        return std::nullopt;
    }
    if (!QFile::rename(working, target)) {
        QFile::remove(working);
        say(error, QStringLiteral("cannot put the updater in place as %1").arg(target));
        return std::nullopt;
    }
    return target;
}

} // namespace comm
