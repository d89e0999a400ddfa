#include "platform/net/CurlEasy.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/socket.h>

namespace net {
namespace {

constexpr auto kTick = std::chrono::milliseconds(100);

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlEasy::CurlEasy(const TransferOptions& options) : m_options(options) {
    globalInit();
    m_handle = curl_easy_init();
    if (!m_handle)
        return;
    curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeoutMs));
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.timeoutMs));
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(m_options.lowSpeedBytes));
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_options.lowSpeedSeconds));
    // A server that leaves a command unanswered has stalled like a transfer
    // that stopped. libcurl waits for a reply twice when one does not come
    // (the reply itself, then the reply to the QUIT it sends before it hangs
    // up), so each wait is half the low-speed time.
    curl_easy_setopt(m_handle, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>(std::max(1, m_options.lowSpeedSeconds / 2)));
    // Each handle makes one transfer: its connection is closed within it (in
    // its thread), not later when the handle is cleaned up, where a QUIT to a
    // stalled server would block the caller.
    curl_easy_setopt(m_handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SOCKOPTFUNCTION, &CurlEasy::socketOptions);
    curl_easy_setopt(m_handle, CURLOPT_SOCKOPTDATA, this);
    // Where a cancel is heard while the transfer runs.
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &CurlEasy::progress);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
    // The defaults, said aloud: the peer's certificate and its name are checked.
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.isEmpty()) {
        const QByteArray file = m_options.caFile.toLocal8Bit();
        curl_easy_setopt(m_handle, CURLOPT_CAINFO, file.constData()); // libcurl copies the text
    }
}

CurlEasy::~CurlEasy() {
    if (m_handle)
        curl_easy_cleanup(m_handle);
}

bool CurlEasy::Outcome::unreachable() const {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return true;
    default:
        return false;
    }
}

int CurlEasy::socketOptions(void* self, curl_socket_t socket, curlsocktype purpose) {
    const int bytes = static_cast<CurlEasy*>(self)->m_options.sendBufferBytes;
    if (purpose == CURLSOCKTYPE_IPCXN && bytes > 0)
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    return CURL_SOCKOPT_OK;
}

int CurlEasy::progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlEasy*>(self)->m_cancelled ? 1 : 0;
}

CurlEasy::Outcome CurlEasy::run() {
    Outcome outcome;
    if (!m_handle) {
        outcome.error = QStringLiteral("libcurl could not start a transfer");
        return outcome;
    }
    m_errorBuffer[0] = '\0';
    m_cancelled = false;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    CURLcode result = CURLE_OK;
    std::thread transfer([&] {
        const CURLcode code = curl_easy_perform(m_handle);
        const std::lock_guard lock(mutex);
        result = code;
        done = true;
        ended.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, kTick, [&] { return done; })) {
            lock.unlock();
            if (m_options.tick && !m_cancelled && !m_options.tick())
                m_cancelled = true;
            lock.lock();
        }
    }
    transfer.join();
    outcome.code = result;
    outcome.ok = result == CURLE_OK;
    outcome.cancelled = m_cancelled && !outcome.ok;
    if (outcome.cancelled)
        outcome.error = QStringLiteral("cancelled");
    else if (!outcome.ok)
        outcome.error = m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer)
                                         : QString::fromUtf8(curl_easy_strerror(result));
    return outcome;
}

} // namespace net
