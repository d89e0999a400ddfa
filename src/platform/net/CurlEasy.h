#pragma once

#include "platform/net/TransferOptions.h"

#include <QString>

#include <curl/curl.h>

namespace net {

// One libcurl transfer: the handle with the options every transfer shares
// (time limits, certificate checks, no signals), run in a loop that hands
// control to TransferOptions::tick between waits.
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
        QString error;          // libcurl's own words when it failed
    };
    Outcome run();

private:
    TransferOptions m_options;
    CURL* m_handle = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace net
