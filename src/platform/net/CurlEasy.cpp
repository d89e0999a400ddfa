#include "platform/net/CurlEasy.h"

#include <mutex>

namespace net {
namespace {

constexpr qint64 kTickMs = 100;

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
    // that stopped (libcurl's own wait for SMTP replies is two minutes).
    curl_easy_setopt(m_handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_options.lowSpeedSeconds));
    // The progress callback is what libcurl calls while it blocks.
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

int CurlEasy::progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlEasy*>(self)->tick() ? 0 : 1;
}

bool CurlEasy::tick() {
    if (m_cancelled)
        return false;
    if (!m_options.tick || (m_sinceTick.isValid() && m_sinceTick.elapsed() < kTickMs))
        return true;
    m_sinceTick.start();
    m_cancelled = !m_options.tick();
    return !m_cancelled;
}

CurlEasy::Outcome CurlEasy::run() {
    Outcome outcome;
    if (!m_handle) {
        outcome.error = QStringLiteral("libcurl could not start a transfer");
        return outcome;
    }
    m_errorBuffer[0] = '\0';
    m_cancelled = false;
    m_sinceTick.invalidate();
    CURLM* multi = curl_multi_init();
    if (!multi) {
        outcome.error = QStringLiteral("libcurl could not start a transfer");
        return outcome;
    }
    curl_multi_add_handle(multi, m_handle);
    CURLcode result = CURLE_OK;
    bool done = false;
    for (;;) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi, &running);
        if (performed != CURLM_OK) {
            outcome.error = QString::fromUtf8(curl_multi_strerror(performed));
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == m_handle) {
                    result = message->data.result;
                    done = true;
                }
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kTickMs, nullptr);
        if (!tick())
            break;
    }
    curl_multi_remove_handle(multi, m_handle);
    curl_multi_cleanup(multi);
    outcome.code = result;
    if (m_cancelled) {
        outcome.cancelled = true;
        outcome.code = CURLE_ABORTED_BY_CALLBACK;
        outcome.error = QStringLiteral("cancelled");
    } else if (done) {
        outcome.ok = result == CURLE_OK;
        if (!outcome.ok)
            outcome.error = m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer)
                                             : QString::fromUtf8(curl_easy_strerror(result));
    }
    return outcome;
}

} // namespace net
