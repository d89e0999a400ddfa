#pragma once

#include "support/LocalServer.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <vector>

namespace testenv {

// The server side of SMTP, enough for a client that logs in and sends:
// EHLO, AUTH PLAIN or LOGIN, MAIL, RCPT, DATA, QUIT. It records what each
// client said; read `sessions()` after the server has finished.
class SmtpResponder {
public:
    struct Session {
        QByteArray user;
        QByteArray password;
        QByteArray mailFrom; // as in "MAIL FROM:<...>"
        QList<QByteArray> rcptTo;
        QByteArray data; // without the closing "."
        bool delivered = false;
    };

    QByteArray refusedRecipient; // answered 550
    bool refuseLogin = false;    // answered 535
    qint64 dataPace = 0;         // the message is read at this many bytes a second (0: at once)
    // The message is read to its final ".", and then nothing is answered
    // until the client hangs up, however long it waits, or until release().
    bool stallAfterData = false;
    // Whether a client is being kept waiting for the answer to its ".".
    bool stalled() const { return m_stalled; }
    // Ends the stall, now and for later clients: the message is taken.
    void release() { m_released = true; }

    LocalServer::Conversation conversation();
    std::vector<Session> sessions() const;

private:
    void talk(Connection& c);
    mutable std::mutex m_mutex;
    std::vector<Session> m_sessions;
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_released{false};
};

} // namespace testenv
