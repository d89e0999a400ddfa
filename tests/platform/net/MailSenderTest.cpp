#include "platform/net/MailSender.h"
#include "support/LocalServer.h"
#include "support/SmtpResponder.h"
#include "support/TickGaps.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

using namespace testenv;

namespace {

class MailSenderTest : public ::testing::Test {
protected:
    net::TransferOptions trusting() const {
        net::TransferOptions o;
        o.caFile = certificates.caFile();
        o.connectTimeoutMs = 3000;
        o.lowSpeedSeconds = 2;
        return o;
    }
    net::SmtpAccount account(const LocalServer& server) const {
        return {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("trener@example.org"),
                QStringLiteral("пароль с пробелом")};
    }
    const QByteArray message = "Subject: test\r\n\r\nbody line\r\n";
    QTemporaryDir folder;
    TestCertificates certificates{folder.path()};
    SmtpResponder smtp;
};

TEST_F(MailSenderTest, LogsInOverTlsAndHandsTheMessageOver) {
    ASSERT_TRUE(certificates.ok());
    LocalServer server(smtp.conversation(), &certificates);
    const net::MailSender::Result result =
        net::MailSender(trusting()).send(account(server), "trener@example.org", "anna@example.org", message);
    EXPECT_TRUE(result.sent) << result.error.toStdString();
    EXPECT_EQ(result.failure, net::MailSender::Failure::None);
    server.wait();
    const auto sessions = smtp.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].user, "trener@example.org");
    EXPECT_EQ(QString::fromUtf8(sessions[0].password), QStringLiteral("пароль с пробелом"));
    EXPECT_EQ(sessions[0].mailFrom, "<trener@example.org>");
    EXPECT_EQ(sessions[0].rcptTo, QList<QByteArray>{"<anna@example.org>"});
    EXPECT_EQ(sessions[0].data, message);
}

// A server whose certificate the system does not trust, or that is made out
// to another name, never sees the login: the handshake fails first, and no
// connection counts as made.
TEST_F(MailSenderTest, RefusesServersItCannotVerify) {
    ASSERT_TRUE(certificates.ok());
    {
        LocalServer server(smtp.conversation(), &certificates);
        net::TransferOptions systemTrust = trusting();
        systemTrust.caFile.clear();
        const net::MailSender::Result result =
            net::MailSender(systemTrust)
                .send(account(server), "trener@example.org", "anna@example.org", message);
        EXPECT_FALSE(result.sent);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(result.failure, net::MailSender::Failure::Unreachable);
        server.wait();
        EXPECT_EQ(server.handshakesFailed(), 1);
    }
    QTemporaryDir other;
    const TestCertificates otherName(other.path(), {QStringLiteral("DNS:mail.example.org")});
    ASSERT_TRUE(otherName.ok());
    {
        LocalServer server(smtp.conversation(), &otherName);
        net::TransferOptions o = trusting();
        o.caFile = otherName.caFile();
        const net::MailSender::Result result =
            net::MailSender(o).send(account(server), "trener@example.org", "anna@example.org", message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, net::MailSender::Failure::Unreachable);
        server.wait();
    }
    // The server may have greeted a client that then hung up unverified; none logged in or sent.
    for (const auto& s : smtp.sessions()) {
        EXPECT_TRUE(s.user.isEmpty());
        EXPECT_TRUE(s.password.isEmpty());
        EXPECT_FALSE(s.delivered);
    }
}

// What went wrong after the connection was made is told apart from a
// server that could not be reached at all.
TEST_F(MailSenderTest, FailuresAnswerFalseAndSayWhetherTheServerWasReached) {
    ASSERT_TRUE(certificates.ok());
    using Failure = net::MailSender::Failure;
    const auto sendTo = [this](const net::SmtpAccount& a, const QByteArray& to) {
        return net::MailSender(trusting()).send(a, "trener@example.org", to, message);
    };
    // The recipient is refused.
    smtp.refusedRecipient = "nobody@";
    {
        LocalServer server(smtp.conversation(), &certificates);
        const auto result = sendTo(account(server), "nobody@example.org");
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, Failure::Other);
    }
    // The password is wrong.
    smtp.refusedRecipient.clear();
    smtp.refuseLogin = true;
    {
        LocalServer server(smtp.conversation(), &certificates);
        const auto result = sendTo(account(server), "anna@example.org");
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, Failure::Other);
    }
    for (const auto& s : smtp.sessions())
        EXPECT_FALSE(s.delivered);
    // Nothing listens on the port any more.
    int closedPort = 0;
    {
        LocalServer server([](Connection&) {}, nullptr, 0, std::chrono::milliseconds(1));
        closedPort = server.port();
    }
    const auto nowhere = sendTo(
        {QStringLiteral("127.0.0.1"), closedPort, QStringLiteral("a@example.org"), {}}, "b@example.org");
    EXPECT_FALSE(nowhere.sent);
    EXPECT_EQ(nowhere.failure, Failure::Unreachable);
    // A server that greets in plain text first (port 587, STARTTLS): no TLS
    // session comes about, so it was not reached, and heard no password.
    {
        SmtpResponder plain;
        LocalServer server(plain.conversation(), nullptr);
        const auto result = sendTo(account(server), "anna@example.org");
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, Failure::Unreachable);
        server.wait();
        for (const auto& s : plain.sessions())
            EXPECT_TRUE(s.password.isEmpty());
    }
}

// A stall ends after the low-speed time: a server that says nothing from the
// start, and one that takes the whole message and never answers its ".".
// Both stay silent for as long as the client waits, and the connection may
// take twenty minutes, so only the low-speed limit ends the wait. libcurl
// waits for that answer inside one call; the tick comes all the same, ten
// times a second, or a window freezes for the whole wait: with the limits
// ten minutes away and more, what ends the stall is a cancel from its tenth
// tick, and the ten came about a tenth of a second apart.
TEST_F(MailSenderTest, AStalledServerIsGivenUpWithinTheLowSpeedLimitWithTheTickGoingOn) {
    ASSERT_TRUE(certificates.ok());
    std::atomic<bool> silentFromTheStart{false};
    SmtpResponder stalling;
    stalling.stallAfterData = true;
    struct Case {
        const char* what;
        LocalServer::Conversation conversation;
        std::function<bool()> stalled;
    };
    const Case cases[] = {
        {"silent from the start",
         [&](Connection& c) {
             silentFromTheStart = true;
             c.waitForHangUp();
             silentFromTheStart = false;
         },
         [&] { return silentFromTheStart.load(); }},
        {"silent after the final dot", stalling.conversation(), [&] { return stalling.stalled(); }}};
    for (const Case& c : cases) {
        {
            LocalServer server(c.conversation, &certificates);
            net::TransferOptions o = trusting();
            o.connectTimeoutMs = 20 * 60 * 1000; // the greeting counts as part of the connection
            o.lowSpeedSeconds = 2;
            QElapsedTimer clock;
            clock.start();
            const auto result =
                net::MailSender(o).send(account(server), "trener@example.org", "anna@example.org", message);
            EXPECT_FALSE(result.sent) << c.what;
            EXPECT_GE(clock.elapsed(), 1000) << c.what;
        }
        LocalServer server(c.conversation, &certificates);
        net::TransferOptions o = trusting();
        o.connectTimeoutMs = 20 * 60 * 1000;
        o.lowSpeedSeconds = 20 * 60;
        TickGaps inTheStall;
        o.tick = [&] {
            if (c.stalled())
                inTheStall.tick();
            return inTheStall.ticks() < 10;
        };
        const auto result =
            net::MailSender(o).send(account(server), "trener@example.org", "anna@example.org", message);
        EXPECT_FALSE(result.sent) << c.what;
        EXPECT_EQ(result.error, QStringLiteral("cancelled")) << c.what;
        EXPECT_EQ(inTheStall.ticks(), 10) << c.what;
        EXPECT_TRUE(inTheStall.tenASecond()) << c.what << ", ticks: " << inTheStall.told().toStdString();
    }
    ASSERT_EQ(stalling.sessions().size(), 2u);
    for (const auto& session : stalling.sessions())
        EXPECT_EQ(session.data, message) << "the whole message went out before the stall";
}

TEST_F(MailSenderTest, AddressesThatAreNotPlainNeverReachTheServer) {
    ASSERT_TRUE(certificates.ok());
    LocalServer server(smtp.conversation(), &certificates, 1, std::chrono::milliseconds(500));
    const net::MailSender sender(trusting());
    EXPECT_FALSE(sender
                     .send(account(server), "trener@example.org",
                           "anna@example.org>\r\nRCPT TO:<boris@example.org", message)
                     .sent);
    EXPECT_FALSE(
        sender.send(account(server), "trener@example.org", "anna@example.org, boris@example.org", message)
            .sent);
    EXPECT_FALSE(sender.send(account(server), "", "anna@example.org", message).sent);
    server.wait();
    EXPECT_EQ(server.accepted(), 0);
}

} // namespace
