/*
 * Supplies the function a LocalServer runs for each client: it reads one request head, records it,
 * looks its path up among the routes and sends the answer. That function runs in the server's
 * thread and captures this, so the responder must outlive the server. The mutex covers the
 * recorded heads but not the routes, so add the routes before a client connects.
 */
#include "support/HttpResponder.h"

#include <chrono>
#include <thread>

namespace testenv {

LocalServer::Conversation HttpResponder::conversation() {
    return [this](Connection& c) {
        const std::optional<QByteArray> head = c.readUntil("\r\n\r\n");
        if (!head)
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_requests << *head;
        }
        // "GET /a HTTP/1.1" splits into three and gives "/a"; a first line without a blank gives
        // an empty path instead of failing.
        const QList<QByteArray> first = head->left(head->indexOf("\r\n")).split(' ');
        const QByteArray path = first.value(1);
        const auto route = m_routes.constFind(path);
        if (route != m_routes.constEnd() && route->silent) {
            c.waitForHangUp();
            return;
        }
        const Answer answer = route != m_routes.constEnd() ? *route : Answer{404, "Not Found", {}, false};
        const QByteArray answerHead = "HTTP/1.1 " + QByteArray::number(answer.status) +
                                      " Test\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                                      "\r\nConnection: close\r\n" + answer.headers + "\r\n";
        if (answer.bytesPerSecond <= 0) {
            c.send(answerHead + answer.body);
            c.drain();
            return;
        }
        if (!c.send(answerHead))
            return;
        // A byte at a time, evenly: the client sees a transfer that moves, never one that stalls.
        const auto pause = std::chrono::microseconds(1000000 / answer.bytesPerSecond);
        // At 50 bytes a second the pause is 20000 microseconds, so 100 bytes take at least two
        // seconds.
        for (qsizetype i = 0; i < answer.body.size(); ++i) {
            std::this_thread::sleep_for(pause);
            if (!c.send(answer.body.mid(i, 1)))
                return;
        }
        c.drain();
    };
}

QList<QByteArray> HttpResponder::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace testenv
