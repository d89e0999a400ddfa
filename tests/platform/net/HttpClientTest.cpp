/*
 * Runs the HTTP client against small servers on the local machine that use certificates made for
 * the test. Each test sets routes on a responder, starts a server for a fixed number of
 * connections, makes its requests and then checks both the client's answer and, where it matters,
 * what the server saw. Covered are headers and status, the insistence on verified https, downloads
 * that leave either a whole file or none, and the ways in which a silent transfer ends.
 */
#include "platform/net/HttpClient.h"
#include "support/HttpResponder.h"
#include "support/LocalServer.h"
#include "support/TickGaps.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace testenv;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Options that accept the test's own certificate authority, without which the local servers
    // would be refused. The limits are short, so a hanging request fails the test soon instead of
    // blocking it.
    net::TransferOptions trusting(int timeoutMs = 5000) const {
        net::TransferOptions o;
        o.caFile = certificates.caFile();
        o.connectTimeoutMs = 3000;
        o.timeoutMs = timeoutMs;
        return o;
    }
    static QString https(const LocalServer& server, const char* path) {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(path));
    }
    // The order of these members matters: certificates is built from the folder's path, and
    // members are initialised in the order of their declaration.
    QTemporaryDir folder;
    TestCertificates certificates{folder.path()};
    HttpResponder http;
};

TEST_F(HttpClientTest, GetSendsHeadersInOrderAndReturnsTheBody) {
    ASSERT_TRUE(certificates.ok());
    http.route("/progs/", {200, "<html>VL.3.3.9</html>", {}, false});
    // The server is given as many connections as the test makes requests, here two.
    LocalServer server(http.conversation(), &certificates, 2);
    const net::HttpClient client(trusting());
    const net::HttpResponse page =
        client.get(https(server, "/progs/"), {{"Accept-Charset", "windows-1251"}, {"Keep-Alive", "300"}});
    EXPECT_TRUE(page.ok) << page.error.toStdString();
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>VL.3.3.9</html>");
    // An error status counts as a failure, yet the status itself stays readable.
    const net::HttpResponse missing = client.get(https(server, "/none"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.isEmpty());
    // The server must be done before its record of requests is read.
    server.wait();
    const QByteArray head = http.requests().value(0);
    EXPECT_TRUE(head.startsWith("GET /progs/ HTTP/1.1\r\n"));
    EXPECT_LT(head.indexOf("Accept-Charset: windows-1251\r\n"), head.indexOf("Keep-Alive: 300\r\n"));
}

// Plain http is refused before any connection; so is a redirect to it, and a
// server that the system's authorities did not vouch for.
TEST_F(HttpClientTest, SpeaksOnlyVerifiedHttps) {
    ASSERT_TRUE(certificates.ok());
    // A working plain server really listens here, so the count of zero connections below shows
    // that the client never tried, not that it could not get through.
    HttpResponder plain;
    plain.route("/", {200, "unprotected", {}, false});
    LocalServer plainServer(plain.conversation(), nullptr, 1, std::chrono::seconds(3));
    const QString plainUrl = QStringLiteral("http://127.0.0.1:%1/").arg(plainServer.port());
    http.route("/moved", {302, {}, "Location: " + plainUrl.toLatin1() + "\r\n", false});
    http.route("/page", {200, "page", {}, false});
    LocalServer server(http.conversation(), &certificates, 2);

    EXPECT_FALSE(net::HttpClient(trusting()).get(plainUrl).ok);
    EXPECT_FALSE(net::HttpClient(trusting()).get(https(server, "/moved")).ok);
    net::TransferOptions systemTrust = trusting();
    // With no file of its own the client falls back on the system's authorities, which do not know
    // the test's certificate.
    systemTrust.caFile.clear();
    EXPECT_FALSE(net::HttpClient(systemTrust).get(https(server, "/page")).ok);
    plainServer.wait();
    server.wait();
    EXPECT_EQ(plainServer.accepted(), 0);
    // Of the two connections only the last fails in the handshake. The one for /moved is properly
    // made, and what is refused there is the step on to plain http.
    EXPECT_EQ(server.handshakesFailed(), 1);
}

TEST_F(HttpClientTest, DownloadWritesTheFileOrLeavesNone) {
    ASSERT_TRUE(certificates.ok());
    // The content runs through 0 to 250 over and over, zero bytes included. As 251 is prime, the
    // pattern does not line up with buffers sized in powers of two, so a lost or repeated block
    // would show.
    QByteArray updater(300000, '\0');
    for (qsizetype i = 0; i < updater.size(); ++i)
        updater[i] = static_cast<char>(i % 251);
    http.route("/gallery/UpdateVKR.txt", {200, updater, {}, false});
    LocalServer server(http.conversation(), &certificates, 3);
    const QString target = folder.filePath(QStringLiteral("UpdateVKR.exe"));

    net::HttpClient client(trusting());
    ASSERT_TRUE(client.download(https(server, "/gallery/UpdateVKR.txt"), target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), updater);
    file.close();

    QString error;
    // The target still holds the file from the first download; after a failure even that older
    // copy must be gone.
    EXPECT_FALSE(client.download(https(server, "/gallery/missing"), target, &error));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(error.isEmpty());

    // The content has 300,000 bytes against a limit of 1000, so the download must fail although
    // the server answers normally.
    client.setMaxBytes(1000);
    EXPECT_FALSE(client.download(https(server, "/gallery/UpdateVKR.txt"), target));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(HttpClientTest, FileAddressesOnlyWhenHttpsIsNotRequired) {
    const QString source = folder.filePath(QStringLiteral("source.bin"));
    QFile out(source);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("local bytes");
    out.close();
    const QString url = QUrl::fromLocalFile(source).toString();
    const QString target = folder.filePath(QStringLiteral("copy.bin"));

    net::HttpClient client(trusting());
    // The client insists on https unless told otherwise, so a file address is refused at first and
    // no target appears.
    EXPECT_FALSE(client.download(url, target));
    EXPECT_FALSE(QFile::exists(target));
    // The same client and the same address succeed once the rule is lifted, so nothing else caused
    // the refusal.
    client.setHttpsOnly(false);
    ASSERT_TRUE(client.download(url, target));
    QFile in(target);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "local bytes");
}

// The server stays silent for as long as the client waits: the time limit
// ends the first wait, not the server, and the tick's cancel the second, to
// which no limit comes near; the tick comes all the while, ten times a
// second.
TEST_F(HttpClientTest, SilenceEndsAtTheTimeLimitAndTickCanCancel) {
    ASSERT_TRUE(certificates.ok());
    // The last value keeps this route silent: the connection is made, but no answer comes.
    http.route("/progs/", {200, {}, {}, true});
    LocalServer server(http.conversation(), &certificates, 2);
    QElapsedTimer clock;
    clock.start();
    net::TransferOptions o = trusting(1200);
    // The limit for slow transfers is set to twenty minutes so that it cannot end the wait ahead
    // of the 1200 ms under test.
    o.lowSpeedSeconds = 20 * 60;
    const net::HttpResponse timedOut = net::HttpClient(o).get(https(server, "/progs/"));
    EXPECT_FALSE(timedOut.ok);
    EXPECT_FALSE(timedOut.cancelled);
    // The bound lies a little under the limit of 1200 ms to leave room for timer tolerance, while
    // still ruling out an early failure.
    EXPECT_GE(clock.elapsed(), 1000);

    o = trusting(20 * 60 * 1000);
    o.lowSpeedSeconds = 20 * 60;
    // The window is given its events while it waits.
    TickGaps ticks;
    // Returning false asks the client to stop. The first nine calls return true and the tenth
    // false, and the count of exactly 10 below shows that no further call follows.
    o.tick = [&ticks] {
        ticks.tick();
        return ticks.ticks() < 10;
    };
    const net::HttpResponse cancelled = net::HttpClient(o).get(https(server, "/progs/"));
    EXPECT_FALSE(cancelled.ok);
    // A cancelled request is marked as such, so a caller can tell the user's stop from the time
    // limit above, where the mark stays off.
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(ticks.ticks(), 10);
    EXPECT_TRUE(ticks.tenASecond()) << "ticks: " << ticks.told().toStdString();
}

} // namespace
