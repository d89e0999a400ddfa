#pragma once

#include "support/TestCertificates.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace testenv {

// One accepted connection, TLS from its start when the server has
// certificates. Every read waits at most a few seconds.
class Connection {
public:
    Connection(int socket, SSL* ssl) : m_socket(socket), m_ssl(ssl) {}
    bool send(const QByteArray& bytes);
    // A line without its CRLF; nullopt when the peer closed or went silent.
    std::optional<QByteArray> readLine();
    // Everything up to and including `end`.
    std::optional<QByteArray> readUntil(const QByteArray& end);
    // Waits until the peer closes (or the read times out).
    void drain();
    // Waits until the peer closes, however long that takes: a server silent
    // for as long as its client waits. It returns earlier once `release`
    // turns true, keeping what came meanwhile for the next read. True when
    // the peer closed.
    bool waitForHangUp(const std::atomic<bool>* release = nullptr);
    // From now on reads take in at most this many bytes a second, evenly,
    // as a server on a slow line does; 0 reads as fast as the bytes come.
    void setPace(qint64 bytesPerSecond);

private:
    bool fill();
    int m_socket;
    SSL* m_ssl;
    QByteArray m_buffer;
    qint64 m_pace = 0;
    qint64 m_pacedBytes = 0;
    std::chrono::steady_clock::time_point m_paceStart;
};

// A server of the test's own on 127.0.0.1, on a port of the system's
// choosing, that talks `conversation` with each client, one after another,
// in a thread of its own. It takes at most `connections` clients and stops
// by itself after `lifetime`; the destructor stops it and waits.
class LocalServer {
public:
    using Conversation = std::function<void(Connection&)>;
    LocalServer(Conversation conversation, const TestCertificates* tls, int connections = 1,
                std::chrono::milliseconds lifetime = std::chrono::seconds(20));
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return m_port; }
    // Waits until the server has finished (its clients served or its time up).
    void wait();
    int accepted() const { return m_accepted; }
    int handshakesFailed() const { return m_handshakesFailed; }

private:
    void serve(int connections, std::chrono::milliseconds lifetime);

    Conversation m_conversation;
    SSL_CTX* m_ctx = nullptr;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_handshakesFailed{0};
    std::thread m_thread;
};

} // namespace testenv
