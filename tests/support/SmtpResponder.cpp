/*
 * Plays a mail server to one client per talk() call, reading a line at a time and answering by the
 * command it begins with. What the client says gathers in a Session local to that call, which
 * joins m_sessions under m_mutex only when the conversation ends, by QUIT, a hang-up or a message
 * broken off. Two atomics carry the stall between the conversation and the test: m_stalled tells
 * that it has begun, m_released ends it.
 */
#include "support/SmtpResponder.h"

namespace testenv {

LocalServer::Conversation SmtpResponder::conversation() {
    // The lambda keeps a bare pointer to this responder, which must outlive the conversations
    // started from it.
    return [this](Connection& c) { talk(c); };
}

std::vector<SmtpResponder::Session> SmtpResponder::sessions() const {
    const std::lock_guard lock(m_mutex);
    return m_sessions;
}

void SmtpResponder::talk(Connection& c) {
    Session s;
    const auto record = [&] {
        const std::lock_guard lock(m_mutex);
        m_sessions.push_back(s);
    };
    c.send("220 localhost ESMTP test\r\n");
    while (const std::optional<QByteArray> line = c.readLine()) {
        const QByteArray upper = line->toUpper();
        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
            c.send("250-localhost\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
        } else if (upper.startsWith("AUTH PLAIN")) {
            QByteArray encoded = line->mid(10).trimmed();
            if (encoded.isEmpty()) {
                c.send("334 \r\n");
                encoded = c.readLine().value_or(QByteArray());
            }
            // Decoded, the fields are an identity, the user and the password, split by zero bytes:
            // "\0ann\0pw" gives "", "ann" and "pw". value() yields an empty array where a field is
            // missing.
            const QList<QByteArray> fields = QByteArray::fromBase64(encoded).split('\0');
            s.user = fields.value(1);
            s.password = fields.value(2);
            c.send(refuseLogin ? "535 5.7.8 Authentication failed\r\n" : "235 2.7.0 Accepted\r\n");
        } else if (upper.startsWith("AUTH LOGIN")) {
            c.send("334 VXNlcm5hbWU6\r\n");
            s.user = QByteArray::fromBase64(c.readLine().value_or(QByteArray()));
            c.send("334 UGFzc3dvcmQ6\r\n");
            s.password = QByteArray::fromBase64(c.readLine().value_or(QByteArray()));
            c.send(refuseLogin ? "535 5.7.8 Authentication failed\r\n" : "235 2.7.0 Accepted\r\n");
        } else if (upper.startsWith("MAIL FROM:")) {
            s.mailFrom = line->mid(10).trimmed();
            c.send("250 2.1.0 Ok\r\n");
        } else if (upper.startsWith("RCPT TO:")) {
            const QByteArray to = line->mid(8).trimmed();
            // A refused recipient is recorded too: rcptTo lists those asked for, not those
            // accepted.
            s.rcptTo << to;
            if (!refusedRecipient.isEmpty() && to.contains(refusedRecipient))
                c.send("550 5.1.1 No such user\r\n");
            else
                c.send("250 2.1.5 Ok\r\n");
        } else if (upper == "DATA") {
            c.send("354 End data with <CR><LF>.<CR><LF>\r\n");
            c.setPace(dataPace);
            std::optional<QByteArray> data = c.readUntil("\r\n.\r\n");
            c.setPace(0);
            if (!data)
                break;
            data->chop(3); // ".\r\n", the CRLF before it belongs to the message
            s.data = *data;
            if (stallAfterData) {
                m_stalled = true;
                // A hang-up here leaves delivered false, yet the session is still recorded after
                // the loop.
                const bool hungUp = c.waitForHangUp(&m_released);
                m_stalled = false;
                if (hungUp)
                    break;
            }
            s.delivered = true;
            c.send("250 2.0.0 Ok: queued\r\n");
        } else if (upper == "QUIT") {
            c.send("221 2.0.0 Bye\r\n");
            break;
        } else if (upper == "RSET" || upper == "NOOP") {
            c.send("250 Ok\r\n");
        } else {
            c.send("502 5.5.2 Error: command not recognized\r\n");
        }
    }
    record();
}

} // namespace testenv
