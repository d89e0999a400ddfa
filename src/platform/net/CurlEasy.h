#pragma once

#include "platform/net/TransferOptions.h"

#include <QElapsedTimer>
#include <QString>

#include <curl/curl.h>

namespace net {

// One libcurl transfer: the handle with the options every transfer shares
// (limits, certificate checks, no signals), run in a loop that hands control
// to TransferOptions::tick between waits, and from libcurl's progress
// callback while libcurl itself waits (as SMTP does for the reply to the
// end of a message).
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
        QString error;          // libcurl's own words when it failed
        // No connection to the server could be made: its name did not
        // resolve, nothing answered, or no TLS session could be agreed with
        // what answered (a wrong port, a certificate that fails its check).
        bool unreachable() const;
    };
    Outcome run();

private:
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    // Calls the tick when a tenth of a second has passed since the last call.
    bool tick();

    TransferOptions m_options;
    CURL* m_handle = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    QElapsedTimer m_sinceTick;
    bool m_cancelled = false;
};

} // namespace net
