#pragma once

#include <QString>

#include <functional>

namespace net {

// What every transfer of the program runs under: nothing waits without end,
// and a server's certificate is always verified (there is no way to turn
// that off).
struct TransferOptions {
    int connectTimeoutMs = 20000; // reaching the server, TLS handshake included
    int timeoutMs = 300000;       // the whole transfer
    // A transfer slower than this many bytes a second for this long ends.
    int lowSpeedBytes = 1;
    int lowSpeedSeconds = 30;
    // Certificates to trust instead of the system's; empty: the system's.
    // Tests trust their own local authority this way.
    QString caFile;
    // Called about ten times a second while a transfer waits; false cancels
    // it. A window lets its events through here.
    std::function<bool()> tick;
};

} // namespace net
