#include "support/HttpResponder.h"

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
        const QList<QByteArray> first = head->left(head->indexOf("\r\n")).split(' ');
        const QByteArray path = first.value(1);
        const auto route = m_routes.constFind(path);
        if (route != m_routes.constEnd() && route->silent) {
            c.drain();
            return;
        }
        const Answer answer = route != m_routes.constEnd() ? *route : Answer{404, "Not Found", {}, false};
        c.send("HTTP/1.1 " + QByteArray::number(answer.status) +
               " Test\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
               "\r\nConnection: close\r\n" + answer.headers + "\r\n" + answer.body);
        c.drain();
    };
}

QList<QByteArray> HttpResponder::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace testenv
