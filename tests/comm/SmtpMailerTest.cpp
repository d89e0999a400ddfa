#include "comm/SmtpMailer.h"
#include "support/LocalServer.h"
#include "support/MimeText.h"
#include "support/SmtpResponder.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testenv;

namespace {

// Whether anything read a file while it was watched: every read(2) of it
// shows, however fast. A file that does not exist is never read.
class ReadWatch {
public:
    explicit ReadWatch(const QString& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(m_fd, 0);
        if (m_fd >= 0 && QFileInfo::exists(path)) {
            EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_ACCESS), 0)
                << path.toStdString();
        }
    }
    ~ReadWatch() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;
    // The events are queued within the read itself: none is on its way.
    bool wasRead() const {
        alignas(inotify_event) char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

class SmtpMailerTest : public ::testing::Test {
protected:
    SmtpMailerTest() {
        options.caFile = certificates.caFile();
        options.connectTimeoutMs = 3000;
        options.lowSpeedSeconds = 2;
    }
    QString file(const QString& name, const QByteArray& data) {
        const QString path = folder.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return path;
    }
    comm::MailAccount account(const LocalServer& server) const {
        return {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("trener@example.org"),
                QStringLiteral("secret")};
    }
    TestEnv env;
    QTemporaryDir folder;
    TestCertificates certificates{folder.path()};
    net::TransferOptions options;
    SmtpResponder smtp;
};

TEST_F(SmtpMailerTest, OneMessageWithTheFilledBoxesAttachedInOrder) {
    ASSERT_TRUE(certificates.ok());
    env.fixToday(QDate(2024, 3, 15), QTime(10, 30));
    const QString plan = file(QStringLiteral("План сборов.pdf"), "%PDF plan");
    const QString list = file(QStringLiteral("list.xlsx"), QByteArray(4000, 'x'));
    LocalServer server(smtp.conversation(), &certificates);
    comm::SmtpMailer mailer(options);
    const comm::MailMessage message{QStringLiteral("anna@example.org"),
                                    QStringLiteral("trener@example.org"),
                                    QStringLiteral("Расписание"),
                                    QStringLiteral("Добрый день!\nДо встречи."),
                                    {QString(), plan, QString(), list, QString()}};
    EXPECT_TRUE(mailer.Send_Mail(account(server), message)) << mailer.lastError().toStdString();
    server.wait();
    const auto sessions = smtp.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const QByteArray data = sessions[0].data;
    const QByteArray head = data.left(data.indexOf("\r\n\r\n") + 2);
    EXPECT_EQ(sessions[0].rcptTo, QList<QByteArray>{"<anna@example.org>"});
    EXPECT_EQ(header(head, "From"), "trener@example.org");
    EXPECT_EQ(header(head, "To"), "anna@example.org");
    EXPECT_TRUE(header(head, "Date").startsWith("Fri, 15 Mar 2024 10:30:00"));
    EXPECT_EQ(decodeWords(header(head, "Subject")), QStringLiteral("Расписание"));
    const QByteArray boundary = header(head, "Content-Type").split('"').value(1);
    const QList<Part> all = parts(data, boundary);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(header(all[0].headers, "Content-Type"), "text/plain; charset=koi8-r");
    QStringDecoder koi8("KOI8-R");
    EXPECT_EQ(QString(koi8.decode(QByteArray::fromBase64(all[0].body))),
              QStringLiteral("Добрый день!\r\nДо встречи."));
    EXPECT_EQ(extendedParameter(all[1].headers, "filename"), QStringLiteral("План сборов.pdf"));
    EXPECT_TRUE(header(all[1].headers, "Content-Type").startsWith("application/pdf;"));
    EXPECT_EQ(QByteArray::fromBase64(all[1].body), "%PDF plan");
    EXPECT_EQ(QByteArray::fromBase64(all[2].body), QByteArray(4000, 'x'));
}

// A file that cannot be read stops the message before anything is sent: the
// "not sent" the user then reads is true.
// A letter whose file cannot be attached is not sent at all, and the user is
// told which file and why, in Russian; a FIFO is refused at once instead of
// waiting for a writer, a file too large for a letter before it is read.
// No writer ever comes to the FIFO here, so a wait for one would not end;
// every read of the file refused shows in the system's account (inotify).
TEST_F(SmtpMailerTest, AnUnreadableAttachmentSendsNothing) {
    ASSERT_TRUE(certificates.ok());
    const QString fifo = folder.filePath(QStringLiteral("канал.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("папка.pdf")));
    const QString huge = file(QStringLiteral("видео.mp4"), {});
    ASSERT_TRUE(QFile::resize(huge, comm::SmtpMailer::kMostAttachmentBytes + 1)); // sparse: nothing written
    const QString half = file(QStringLiteral("половина.mp4"), {});
    ASSERT_TRUE(QFile::resize(half, comm::SmtpMailer::kMostAttachmentBytes / 2 + 1));
    const QString otherHalf = file(QStringLiteral("вторая часть.mp4"), {});
    ASSERT_TRUE(QFile::resize(otherHalf, comm::SmtpMailer::kMostAttachmentBytes / 2 + 1));
    struct Case {
        QStringList attachments;
        QString named;
        QString says;
    } const cases[] = {
        {{folder.filePath(QStringLiteral("removed.pdf"))},
         QStringLiteral("removed.pdf"),
         QStringLiteral("не найден")},
        {{fifo}, QStringLiteral("канал.pdf"), QStringLiteral("не обычный файл")},
        {{folder.filePath(QStringLiteral("папка.pdf"))},
         QStringLiteral("папка.pdf"),
         QStringLiteral("это папка")},
        {{huge}, QStringLiteral("видео.mp4"), QStringLiteral("не больше 64 МБ")},
        {{half, half}, QStringLiteral("половина.mp4"), QStringLiteral("не больше 64 МБ")},
        {{half, otherHalf}, QStringLiteral("вторая часть.mp4"), QStringLiteral("не больше 64 МБ")},
    };
    LocalServer server(smtp.conversation(), &certificates, 1, std::chrono::milliseconds(500));
    comm::SmtpMailer mailer(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        const comm::MailMessage message{
            QStringLiteral("anna@example.org"), QStringLiteral("trener@example.org"), {}, {}, c.attachments};
        // The same file twice: its first reading is rightful, and a second would not show apart.
        const bool twice = c.attachments.size() == 2 && c.attachments[0] == c.attachments[1];
        const ReadWatch refused(c.attachments.last());
        EXPECT_FALSE(mailer.Send_Mail(account(server), message));
        if (!twice) {
            EXPECT_FALSE(refused.wasRead()) << "refused before a byte of it was read";
        }
        EXPECT_EQ(mailer.lastFailure(), comm::MailFailure::Attachment);
        EXPECT_TRUE(mailer.attachmentProblem().contains(c.named)) << mailer.attachmentProblem().toStdString();
        EXPECT_TRUE(mailer.attachmentProblem().contains(c.says)) << mailer.attachmentProblem().toStdString();
        EXPECT_TRUE(mailer.lastError().contains(c.named));
    }
    // A bad address is no attachment's fault.
    EXPECT_FALSE(mailer.Send_Mail(
        account(server),
        {QStringLiteral("Анна <anna@example.org>"), QStringLiteral("trener@example.org"), {}, {}, {}}));
    EXPECT_EQ(mailer.lastFailure(), comm::MailFailure::Refused);
    EXPECT_TRUE(mailer.attachmentProblem().isEmpty());
    server.wait();
    EXPECT_EQ(server.accepted(), 0);
}

// A transfer is limited by lack of progress, not by its length: a letter of
// 25 MB to a server that takes it in slowly but steadily goes out, taking
// twice as long as a stall may last. The stall allowed is long enough, and
// what the client counts as sent near enough to what the server has read,
// that a loaded machine, slow to give the server its turn, is no stall.
TEST_F(SmtpMailerTest, ALargeLetterOnASlowButSteadyLineIsDelivered) {
    ASSERT_TRUE(certificates.ok());
    QByteArray bytes(25 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 8);
    const QString video = file(QStringLiteral("выступление.mp4"), bytes);
    smtp.dataPace = 4 * 1024 * 1024; // about 34 Mbit/s: some eight and a half seconds for the encoded letter
    LocalServer server(smtp.conversation(), &certificates, 1, std::chrono::seconds(60));
    options.lowSpeedSeconds = 4;
    options.sendBufferBytes = 64 * 1024;
    comm::SmtpMailer mailer(options);
    int ticks = 0;
    mailer.whileSending = [&ticks] { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(mailer.Send_Mail(account(server), {QStringLiteral("anna@example.org"),
                                                   QStringLiteral("trener@example.org"),
                                                   QStringLiteral("Видео"),
                                                   {},
                                                   {video}}))
        << mailer.lastError().toStdString();
    EXPECT_GT(clock.elapsed(), 2 * 4000);
    EXPECT_GT(ticks, 20);
    server.wait();
    const auto sessions = smtp.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].delivered);
    const QByteArray data = sessions[0].data;
    const QByteArray head = data.left(data.indexOf("\r\n\r\n") + 2);
    const QList<Part> all = parts(data, header(head, "Content-Type").split('"').value(1));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromBase64(all[1].body), QCryptographicHash::Sha256),
              QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

TEST_F(SmtpMailerTest, EmptySubjectAndTextToTheSendersOwnAddress) {
    ASSERT_TRUE(certificates.ok());
    LocalServer server(smtp.conversation(), &certificates);
    comm::SmtpMailer mailer(options);
    EXPECT_TRUE(mailer.Send_Mail(
        account(server),
        {QStringLiteral("trener@example.org"), QStringLiteral("trener@example.org"), {}, {}, {}}));
    server.wait();
    const auto sessions = smtp.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].mailFrom, "<trener@example.org>");
    EXPECT_EQ(sessions[0].rcptTo, QList<QByteArray>{"<trener@example.org>"});
    EXPECT_TRUE(sessions[0].data.contains("\r\nSubject: \r\n"));
}

} // namespace
