/*
 * Runs a small TCP or TLS server for tests in a thread of its own. The constructor opens the
 * listener and starts serve, which takes one client at a time, does the handshake if there are
 * certificates, passes a Connection to the conversation and closes the socket when it returns.
 * Reads on a Connection go through fill into one buffer, so bytes that arrive beyond a terminator
 * wait there for the next read. The conversation runs in the server's thread, so state it shares
 * with the test needs its own lock.
 */
#include "support/LocalServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testenv {
namespace {

// The limit holds for a single socket call, not for a whole conversation. It also covers the TLS
// handshake, so a client that connects and then says nothing cannot block the server for good.
void setTimeouts(int socket) {
    timeval tv{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

} // namespace

// One call may take only part of the bytes, so it repeats until all are handed over; an empty
// array succeeds without touching the socket. MSG_NOSIGNAL turns a closed peer into an error
// return. SSL_write has no such flag and depends on SIGPIPE being ignored, which the constructor
// sees to.
bool Connection::send(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const int n = m_ssl
                          ? SSL_write(m_ssl, bytes.constData() + done, static_cast<int>(bytes.size() - done))
                          : static_cast<int>(::send(m_socket, bytes.constData() + done,
                                                    static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void Connection::setPace(qint64 bytesPerSecond) {
    // A small receive buffer, as behind a slow line: what the client counts
    // as sent is then near what the server has read.
    if (bytesPerSecond > 0) {
        const int bytes = 128 * 1024;
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    }
    m_pace = bytesPerSecond;
    // Count and start time are reset together, so bytes read before the call do not weigh on the
    // new rate.
    m_pacedBytes = 0;
    m_paceStart = std::chrono::steady_clock::now();
}

bool Connection::fill() {
    char chunk[4096];
    const int n = m_ssl ? SSL_read(m_ssl, chunk, sizeof chunk)
                        : static_cast<int>(::recv(m_socket, chunk, sizeof chunk, 0));
    if (n <= 0)
        return false;
    m_buffer.append(chunk, n);
    if (m_pace > 0) {
        // Sleeps until the bytes taken so far are due: a steady rate, whatever one read costs.
        m_pacedBytes += n;
        // At 1000 bytes a second, 4096 bytes are due 4.096 seconds after the start. If that moment
        // has passed, the sleep returns at once and the reads catch up.
        std::this_thread::sleep_until(m_paceStart +
                                      std::chrono::microseconds(m_pacedBytes * 1000000 / m_pace));
    }
    return true;
}

std::optional<QByteArray> Connection::readUntil(const QByteArray& end) {
    qsizetype from = 0; // what was searched already is not searched again (messages of megabytes)
    for (;;) {
        const qsizetype at = m_buffer.indexOf(end, from);
        if (at >= 0) {
            QByteArray out = m_buffer.left(at + end.size());
            m_buffer.remove(0, at + end.size());
            return out;
        }
        // A terminator may be split between two reads, so the search steps back by its length less
        // one: with 100 bytes buffered and a terminator of 4, it resumes at 97.
        from = std::max<qsizetype>(0, m_buffer.size() - end.size() + 1);
        if (!fill())
            return std::nullopt;
    }
}

std::optional<QByteArray> Connection::readLine() {
    std::optional<QByteArray> line = readUntil("\r\n");
    if (line)
        line->chop(2);
    return line;
}

// Closing a socket with unread bytes can reset the connection and cost the client the end of the
// answer, so what still comes is read and thrown away.
void Connection::drain() {
    while (fill())
        m_buffer.clear();
}

bool Connection::waitForHangUp(const std::atomic<bool>* release) {
    // Reads only what has come already: the read limit every connection has
    // must not end a silence that is meant to last.
    for (;;) {
        if (release && *release)
            return false;
        // Bytes that TLS has already decrypted are invisible to poll, so it is asked only when
        // none are pending. With a release flag it wakes every 20 ms to look at the flag; without
        // one it sleeps until something happens.
        if (!m_ssl || SSL_pending(m_ssl) == 0) {
            pollfd p{m_socket, POLLIN, 0};
            const int ready = ::poll(&p, 1, release ? 20 : -1);
            if (ready == 0 || (ready < 0 && errno == EINTR))
                continue;
            if (ready < 0)
                return true;
        }
        if (!fill())
            return true;
    }
}

LocalServer::LocalServer(Conversation conversation, const TestCertificates* tls, int connections,
                         std::chrono::milliseconds lifetime)
    : m_conversation(std::move(conversation)) {
    // A client that hangs up mid-write must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    if (tls) {
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(m_ctx, tls->certificateFile().toLocal8Bit().constData(),
                                     SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(m_ctx, tls->keyFile().toLocal8Bit().constData(), SSL_FILETYPE_PEM);
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 4);
    // Port 0 left the choice to the system, so the real number is read back here.
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because serve uses the listener and the TLS context from its first moment.
    m_thread = std::thread([this, connections, lifetime] { serve(connections, lifetime); });
}

LocalServer::~LocalServer() {
    // The flag is looked at only between clients, so a running conversation is waited for. The
    // thread must have ended before the listener and the context it uses are released.
    m_stop = true;
    wait();
    ::close(m_listener);
    if (m_ctx)
        SSL_CTX_free(m_ctx);
}

void LocalServer::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

void LocalServer::serve(int connections, std::chrono::milliseconds lifetime) {
    const auto end = std::chrono::steady_clock::now() + lifetime;
    while (!m_stop && m_accepted < connections && std::chrono::steady_clock::now() < end) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Counted before the handshake: a client that fails it still uses up one of the allowed
        // connections.
        ++m_accepted;
        setTimeouts(client);
        SSL* ssl = nullptr;
        if (m_ctx) {
            ssl = SSL_new(m_ctx);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) != 1) {
                ++m_handshakesFailed;
                ERR_clear_error();
                SSL_free(ssl);
                ::close(client);
                continue;
            }
        }
        Connection connection(client, ssl);
        m_conversation(connection);
        if (ssl) {
            // Tells the client that the TLS stream ends here on purpose, before the socket goes.
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
}

} // namespace testenv
