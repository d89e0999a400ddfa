#include "platform/net/MailSender.h"
#include "support/LocalServer.h"
#include "support/SmtpResponder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testenv;

namespace {

class MailSenderTest : public ::testing::Test {
protected:
    net::TransferOptions trusting() const {
        net::TransferOptions o;
        o.caFile = certificates.caFile();
        o.connectTimeoutMs = 3000;
        o.timeoutMs = 5000;
        o.lowSpeedSeconds = 3;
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
    QString error;
    EXPECT_TRUE(net::MailSender(trusting())
                    .send(account(server), "trener@example.org", "anna@example.org", message, &error))
        << error.toStdString();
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
// to another name, never sees the login: the handshake fails first.
TEST_F(MailSenderTest, RefusesServersItCannotVerify) {
    ASSERT_TRUE(certificates.ok());
    {
        LocalServer server(smtp.conversation(), &certificates);
        net::TransferOptions systemTrust = trusting();
        systemTrust.caFile.clear();
        QString error;
        EXPECT_FALSE(net::MailSender(systemTrust)
                         .send(account(server), "trener@example.org", "anna@example.org", message, &error));
        EXPECT_FALSE(error.isEmpty());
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
        EXPECT_FALSE(
            net::MailSender(o).send(account(server), "trener@example.org", "anna@example.org", message));
        server.wait();
    }
    // The server may have greeted a client that then hung up unverified; none logged in or sent.
    for (const auto& s : smtp.sessions()) {
        EXPECT_TRUE(s.user.isEmpty());
        EXPECT_TRUE(s.password.isEmpty());
        EXPECT_FALSE(s.delivered);
    }
}

TEST_F(MailSenderTest, FailuresAnswerFalse) {
    ASSERT_TRUE(certificates.ok());
    // The recipient is refused.
    smtp.refusedRecipient = "nobody@";
    {
        LocalServer server(smtp.conversation(), &certificates);
        EXPECT_FALSE(net::MailSender(trusting())
                         .send(account(server), "trener@example.org", "nobody@example.org", message));
    }
    // The password is wrong.
    smtp.refusedRecipient.clear();
    smtp.refuseLogin = true;
    {
        LocalServer server(smtp.conversation(), &certificates);
        EXPECT_FALSE(net::MailSender(trusting())
                         .send(account(server), "trener@example.org", "anna@example.org", message));
    }
    for (const auto& s : smtp.sessions())
        EXPECT_FALSE(s.delivered);
    // Nothing listens on the port any more.
    int closedPort = 0;
    {
        LocalServer server([](Connection&) {}, nullptr, 0, std::chrono::milliseconds(1));
        closedPort = server.port();
    }
    net::SmtpAccount nowhere{QStringLiteral("127.0.0.1"), closedPort, QStringLiteral("a@example.org"), {}};
    EXPECT_FALSE(net::MailSender(trusting()).send(nowhere, "a@example.org", "b@example.org", message));
}

TEST_F(MailSenderTest, ASilentServerIsGivenUpWithinTheTimeLimit) {
    ASSERT_TRUE(certificates.ok());
    LocalServer server([](Connection& c) { c.drain(); }, &certificates);
    net::TransferOptions o = trusting();
    o.timeoutMs = 1500;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(net::MailSender(o).send(account(server), "trener@example.org", "anna@example.org", message));
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(MailSenderTest, AddressesThatAreNotPlainNeverReachTheServer) {
    ASSERT_TRUE(certificates.ok());
    LocalServer server(smtp.conversation(), &certificates, 1, std::chrono::milliseconds(500));
    const net::MailSender sender(trusting());
    EXPECT_FALSE(sender.send(account(server), "trener@example.org",
                             "anna@example.org>\r\nRCPT TO:<boris@example.org", message));
    EXPECT_FALSE(
        sender.send(account(server), "trener@example.org", "anna@example.org, boris@example.org", message));
    EXPECT_FALSE(sender.send(account(server), "", "anna@example.org", message));
    server.wait();
    EXPECT_EQ(server.accepted(), 0);
}

} // namespace
