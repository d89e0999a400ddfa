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
    // and so does one whose server leaves a reply unsaid that long (SMTP).
    int lowSpeedBytes = 1;
    int lowSpeedSeconds = 60;
    // How much of an upload the system may hold unsent: progress then counts
    // what has left the machine, near enough, not what a large buffer took
    // in (which on a slow line is many seconds of sending, and would count
    // against the wait for the server's reply that follows).
    int sendBufferBytes = 512 * 1024;
    // Certificates to trust instead of the system's; empty: the system's.
    // Tests trust their own local authority this way.
    QString caFile;
    // Called ten times a second while a transfer runs, whatever libcurl is
    // waiting for; false cancels the transfer. A window lets its paint
    // events through here.
    std::function<bool()> tick;
};

} // namespace net
