#pragma once

#include "support/LocalServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <mutex>

namespace testenv {

// The server side of HTTP/1.1 GET: one answer per path, "404" for the rest,
// one request per connection. It records each request's head.
class HttpResponder {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray headers;  // extra header lines, each ending in CRLF
        bool silent = false; // never answers: reads until the client gives up, however long it waits
        // The body goes out this many bytes a second, as from a server on a
        // line that barely moves; 0 sends it at once. It stops when the
        // client hangs up.
        int bytesPerSecond = 0;
    };
    void route(const QByteArray& path, Answer answer) { m_routes.insert(path, std::move(answer)); }

    LocalServer::Conversation conversation();
    // Request heads in the order they came (first line and headers).
    QList<QByteArray> requests() const;

private:
    QMap<QByteArray, Answer> m_routes;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
};

} // namespace testenv
