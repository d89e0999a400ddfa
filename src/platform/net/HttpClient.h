#pragma once

#include "platform/net/TransferOptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace net {

struct HttpResponse {
    bool ok = false; // a whole answer with a 2xx status (or a file read whole)
    long status = 0; // the HTTP status; 0 when none came
    QByteArray body;
    QString error;          // why not ok
    bool cancelled = false; // TransferOptions::tick asked to stop
};

// GET requests and downloads over HTTPS with libcurl. By default only https
// is spoken, redirects included, so a plain-http address (or a redirect to
// one) is refused rather than fetched without protection.
class HttpClient {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    explicit HttpClient(TransferOptions options = {});

    void setHttpsOnly(bool httpsOnly) { m_httpsOnly = httpsOnly; }
    // A response or download longer than this is cut off and fails.
    void setMaxBytes(qint64 maxBytes) { m_maxBytes = maxBytes; }

    // Headers are sent in the order given.
    HttpResponse get(const QString& url, const Headers& headers = {}) const;
    // Writes the body to `path` (replacing a file there); a download that
    // fails or is cancelled leaves no file at `path`.
    bool download(const QString& url, const QString& path, QString* error = nullptr,
                  bool* cancelled = nullptr) const;

private:
    TransferOptions m_options;
    bool m_httpsOnly = true;
    qint64 m_maxBytes = 256 * 1024 * 1024;
};

} // namespace net
