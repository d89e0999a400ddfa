/*
 * Fetches one address through libcurl, into memory or into a file. Both public methods fill a Sink
 * with the size limit and a write function, then pass it to perform, which sets up the handle,
 * runs it and judges the result. During the run writeBody feeds each chunk to the sink, so the
 * response perform returns carries a status and an error but no body. The caller then keeps or
 * discards what its sink collected, depending on ok.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlEasy.h"

#include <QFile>

#include <functional>
#include <memory>

namespace net {
namespace {

// tooLong records that the limit ended the transfer; libcurl reports the same write error when the
// write function itself fails.
struct Sink {
    qint64 maxBytes = 0;
    qint64 received = 0;
    bool tooLong = false;
    std::function<bool(const char*, qint64)> write;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const auto bytes = static_cast<qint64>(size * count);
    sink->received += bytes;
    // The limit is tested before the chunk is written, so the sink never gets more than maxBytes;
    // a body of exactly maxBytes passes.
    if (sink->received > sink->maxBytes) {
        sink->tooLong = true;
        return 0; // libcurl ends the transfer with a write error
    }
    return sink->write(data, bytes) ? size * count : 0;
}

// libcurl keeps only the pointer to a header list, so the list must live until the run is over.
struct SList {
    curl_slist* list = nullptr;
    ~SList() { curl_slist_free_all(list); }
};

// Runs one GET into `sink`; fills everything of the response but the body.
HttpResponse perform(const TransferOptions& options, bool httpsOnly, const QString& url,
                     const HttpClient::Headers& headers, Sink& sink) {
    HttpResponse response;
    CurlEasy easy(options);
    CURL* h = easy.handle();
    if (!h) {
        response.error = QStringLiteral("libcurl could not start a transfer");
        return response;
    }
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    if (httpsOnly)
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"); // never redirected to plain http
    // Stops a body whose declared length is over the limit before it is read; writeBody catches
    // one that declares no length.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.maxBytes));
    SList list;
    for (const auto& [name, value] : headers)
        list.list = curl_slist_append(list.list, (name + ": " + value).constData());
    if (list.list)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.list);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CurlEasy::Outcome outcome = easy.run();
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    const char* scheme = nullptr;
    curl_easy_getinfo(h, CURLINFO_SCHEME, &scheme);
    const bool http = scheme && QByteArray(scheme).toLower().startsWith("http");
    // Comes first because the cut-off also makes the outcome a failure, with a less telling write
    // error.
    if (sink.tooLong) {
        response.error = QStringLiteral("the answer is longer than %1 bytes").arg(sink.maxBytes);
    } else if (!outcome.ok) {
        response.error = outcome.error;
        response.cancelled = outcome.cancelled;
    } else if (http && (response.status < 200 || response.status > 299)) {
        response.error = QStringLiteral("HTTP status %1").arg(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

} // namespace

HttpClient::HttpClient(TransferOptions options) : m_options(std::move(options)) {}

HttpResponse HttpClient::get(const QString& url, const Headers& headers) const {
    QByteArray body;
    Sink sink;
    sink.maxBytes = m_maxBytes;
    sink.write = [&body](const char* data, qint64 size) {
        body.append(data, size);
        return true;
    };
    HttpResponse response = perform(m_options, m_httpsOnly, url, headers, sink);
    if (response.ok)
        response.body = std::move(body);
    return response;
}

bool HttpClient::download(const QString& url, const QString& path, QString* error, bool* cancelled) const {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file->errorString();
        return false;
    }
    Sink sink;
    sink.maxBytes = m_maxBytes;
    // A short write, as on a full disk, returns false and so ends the transfer.
    sink.write = [&file](const char* data, qint64 size) { return file->write(data, size) == size; };
    const HttpResponse response = perform(m_options, m_httpsOnly, url, {}, sink);
    // QFile buffers its writes, so the last bytes may fail only here, after a transfer that went
    // well.
    const bool flushed = file->flush();
    file->close();
    if (cancelled)
        *cancelled = response.cancelled;
    if (!response.ok || !flushed) {
        if (error)
            *error = !response.ok ? response.error : file->errorString();
        file->remove();
        return false;
    }
    return true;
}

} // namespace net
