#pragma once

#include <QString>

#include <functional>

namespace net {

// What every transfer of the program runs under: nothing waits without end,
// and a server's certificate is always verified (there is no way to turn
// that off).
//
// A transfer is limited by lack of progress, not by its length: a large file
// on a slow line takes as long as it takes, while one that stalls ends after
// `lowSpeedSeconds`, also when it is the server's answer that does not come.
struct TransferOptions {
    int connectTimeoutMs = 20000; // reaching the server, TLS handshake included
    int timeoutMs = 0;            // the whole transfer; 0: no limit (the page of the update check has one)
    // A transfer slower than this many bytes a second for this long ends,
    // and so does a wait of this long for a server's reply.
    int lowSpeedBytes = 1;
    int lowSpeedSeconds = 30;
    // Certificates to trust instead of the system's; empty: the system's.
    // Tests trust their own local authority this way.
    QString caFile;
    // Called about ten times a second while a transfer runs, and at least
    // once a second while libcurl waits for a server's reply; false cancels
    // the transfer. A window lets its paint events through here.
    std::function<bool()> tick;
};

} // namespace net
