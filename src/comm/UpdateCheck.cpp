#include "comm/UpdateCheck.h"

#include "platform/net/HttpClient.h"

#include <QCryptographicHash>
#include <QFile>

namespace comm {
namespace {

net::TransferOptions transfer(int seconds, const QString& caFile, const UpdateCheck::Tick& tick) {
    net::TransferOptions options;
    options.connectTimeoutMs = std::min(seconds, 20) * 1000;
    options.timeoutMs = seconds * 1000;
    options.caFile = caFile;
    options.tick = tick;
    return options;
}

std::optional<QByteArray> fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

void say(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

UpdateCheck::UpdateCheck(UpdateLinks links, UpdateLimits limits)
    : m_links(std::move(links)), m_limits(std::move(limits)) {}

std::optional<QByteArray> UpdateCheck::fetchPage(const Tick& tick) const {
    net::HttpClient client(transfer(m_limits.pageSeconds, m_limits.caFile, tick));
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

std::optional<QByteArray> UpdateCheck::publishedDigest(const QByteArray& text) {
    const QByteArray word = text.trimmed().split(' ').value(0).split('\t').value(0).trimmed();
    if (word.size() != 64)
        return std::nullopt;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    return QByteArray::fromHex(word);
}

std::optional<QString> UpdateCheck::downloadUpdater(const QString& folder, const Tick& tick,
                                                    QString* error) const {
    net::HttpClient small(transfer(m_limits.pageSeconds, m_limits.caFile, tick));
    small.setMaxBytes(64 * 1024);
    const net::HttpResponse published = small.get(m_links.checksumUrl);
    if (!published.ok) {
        say(error, QStringLiteral("%1: %2").arg(m_links.checksumUrl, published.error));
        return std::nullopt;
    }
    const std::optional<QByteArray> expected = publishedDigest(published.body);
    if (!expected) {
        say(error, QStringLiteral("%1 holds no SHA-256").arg(m_links.checksumUrl));
        return std::nullopt;
    }
    const QString target = folder + u'/' + updaterName();
    const QString working = target + QStringLiteral(".part");
    const net::HttpClient client(transfer(m_limits.downloadSeconds, m_limits.caFile, tick));
    QString reason;
    if (!client.download(m_links.updaterUrl(), working, &reason)) {
        say(error, QStringLiteral("%1: %2").arg(m_links.updaterUrl(), reason));
        return std::nullopt;
    }
    const std::optional<QByteArray> actual = fileDigest(working);
    if (!actual || *actual != *expected) {
        QFile::remove(working);
        say(error, QStringLiteral("%1 does not match the published SHA-256").arg(m_links.updaterUrl()));
        return std::nullopt;
    }
    QFile::remove(target);
    if (!QFile::rename(working, target)) {
        QFile::remove(working);
        say(error, QStringLiteral("cannot put the updater in place as %1").arg(target));
        return std::nullopt;
    }
    return target;
}

} // namespace comm
