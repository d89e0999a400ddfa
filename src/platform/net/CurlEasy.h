#pragma once

#include "platform/net/TransferOptions.h"

#include <QString>

#include <atomic>

#include <curl/curl.h>

namespace net {

// One libcurl transfer: the handle with the options every transfer shares
// (limits, certificate checks, no signals). It runs in a thread of its own
// while the calling thread waits and calls TransferOptions::tick every tenth
// of a second: libcurl itself blocks in places (SMTP waits for the reply to
// the end of a message inside one call), and the window waiting on it must
// stay painted all the same. The thread does nothing but libcurl's work.
class CurlEasy {
public:
    explicit CurlEasy(const TransferOptions& options);
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    struct Outcome {
        bool ok = false;        // the transfer ended without an error
        bool cancelled = false; // tick answered false
        CURLcode code = CURLE_OK;
        QString error; // libcurl's own words when it failed
        // No connection to the server could be made: its name did not
        // resolve, nothing answered, or no TLS session could be agreed with
        // what answered (a wrong port, a certificate that fails its check).
        bool unreachable() const;
    };
    // The callbacks the caller set on the handle run in the transfer's thread.
    Outcome run();

private:
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int socketOptions(void* self, curl_socket_t socket, curlsocktype purpose);

    TransferOptions m_options;
    CURL* m_handle = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<bool> m_cancelled{false};
};

} // namespace net
