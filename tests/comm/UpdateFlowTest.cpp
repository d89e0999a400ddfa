#include "comm/UpdateFlow.h"
#include "comm/UpdateCheck.h"
#include "support/HttpResponder.h"
#include "support/LocalServer.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using comm::UpdateCheck;
using comm::UpdateFlow;
using namespace testenv;

namespace {

const QString kNoConnection = QStringLiteral("Отсутствует соединение с интернетом! Повторите попытку позже");
const QString kRetry = QStringLiteral("Возможно, отсутствует соединение с интернетом. Повторить попытку?");
const QString kCannotLoad = QStringLiteral("Не могу загрузить файл UpdateVKR.exe!");

class UpdateFlowTest : public ::testing::Test {
protected:
    UpdateFlowTest() {
        QByteArray bytes;
        for (int i = 0; i < 100000; ++i)
            bytes += static_cast<char>(i % 253);
        updater = bytes;
        serve(http);
    }
    // The maker's server: a page of a newer version, the updater and its digest.
    void serve(HttpResponder& h) const {
        h.route("/progs/", {200, "<html><p>Velkora VL.3.3.9</p></html>", {}, false});
        h.route("/gallery/UpdateVKR.txt", {200, updater, {}, false});
        h.route("/gallery/UpdateVKR.sha256",
                {200,
                 QCryptographicHash::hash(updater, QCryptographicHash::Sha256).toHex() + "  UpdateVKR.exe\n",
                 {},
                 false});
    }
    std::optional<QString> run(const LocalServer& server, bool connected = true, int pageSeconds = 3) {
        comm::UpdateLinks links;
        links.UpdateServer = QStringLiteral("https://127.0.0.1:%1").arg(server.port());
        links.checksumUrl = links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sha256");
        const UpdateCheck check(links, {pageSeconds, 10, certificates.caFile()});
        UpdateFlow::Progress progress;
        progress.show = [this](int value, int maximum) {
            shown << value;
            EXPECT_EQ(maximum, 10);
        };
        progress.letEventsThrough = [] {};
        return UpdateFlow::run({check, [connected] { return connected; }, QStringLiteral("VL.3.3.8"),
                                QStringLiteral("velkora.example.org"), env.home()},
                               progress);
    }
    QString updaterPath() const { return env.home() + QStringLiteral("/UpdateVKR.exe"); }
    QStringList folderFiles() const {
        return QDir(env.home()).entryList({QStringLiteral("UpdateVKR*")}, QDir::Files);
    }

    TestEnv env;
    QTemporaryDir folder;
    TestCertificates certificates{folder.path()};
    HttpResponder http;
    QByteArray updater;
    QList<int> shown;
};

TEST_F(UpdateFlowTest, ThePageNamingTheVersionMeansNoUpdate) {
    ASSERT_TRUE(certificates.ok());
    http.route("/progs/", {200, "...download VL.3.3.8 here...", {}, false});
    LocalServer server(http.conversation(), &certificates);
    EXPECT_FALSE(run(server));
    EXPECT_EQ(
        env.prompt.messages(),
        QStringList{QStringLiteral("У вас установлена последняя версия VL.3.3.8. Обновление не требуется.")});
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);
    server.wait();
    const QByteArray head = http.requests().value(0);
    EXPECT_TRUE(head.startsWith("GET /progs/ HTTP/1.1\r\n"));
    for (const char* h :
         {"Accept-Charset: windows-1251\r\n", "Keep-Alive: 300\r\n", "Connection: keep-alive\r\n",
          "Content-Type: application/x-www-form-urlencoded\r\n"})
        EXPECT_TRUE(head.contains(h)) << h;
    EXPECT_TRUE(folderFiles().isEmpty());
}

TEST_F(UpdateFlowTest, AnOutdatedVersionDownloadsAVerifiedUpdaterOnConsent) {
    ASSERT_TRUE(certificates.ok());
    LocalServer declined(http.conversation(), &certificates);
    EXPECT_FALSE(run(declined)); // No
    const QString prompt = env.prompt.messages().value(0);
    EXPECT_EQ(prompt, UpdateFlow::outdatedPrompt(QStringLiteral("velkora.example.org")));
    EXPECT_TRUE(
        prompt.startsWith(QStringLiteral("У вас установлена устаревшая версия программы. Установить "
                                         "обновления?\r\r(Если с автоматическим обновлением "
                                         "возникнут проблемы, то просто скачайте с сайта velkora.example.org "
                                         "последнюю версию программы и установите "
                                         "В ТУ ЖЕ ПАПКУ, где она сейчас установлена.)")));
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
    declined.wait();
    EXPECT_EQ(http.requests().size(), 1); // the page only
    EXPECT_TRUE(folderFiles().isEmpty());

    LocalServer server(http.conversation(), &certificates, 3);
    env.prompt.answer(ui::Answer::Yes);
    const std::optional<QString> started = run(server);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, updaterPath());
    QFile file(updaterPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), updater);
    EXPECT_EQ(folderFiles(), QStringList{"UpdateVKR.exe"});
    EXPECT_EQ(shown.last(), 10);
}

// Whatever fails — the digest cannot be had, the file differs from it, the
// file cannot be fetched — nothing is left to start.
TEST_F(UpdateFlowTest, AnUpdaterThatCannotBeVerifiedIsNeverLeftToStart) {
    ASSERT_TRUE(certificates.ok());
    struct Case {
        const char* what;
        std::function<void(HttpResponder&)> breakIt;
    };
    const Case cases[] = {
        {"altered file",
         [this](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.txt", {200, updater + "x", {}, false});
         }},
        {"no digest",
         [](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sha256", {404, {}, {}, false});
         }},
        {"bad digest",
         [](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sha256", {200, "<html>", {}, false});
         }},
        {"no file",
         [](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.txt", {404, {}, {}, false});
         }},
    };
    for (const Case& c : cases) {
        HttpResponder broken;
        serve(broken);
        c.breakIt(broken);
        LocalServer server(broken.conversation(), &certificates, 3, std::chrono::seconds(10));
        env.prompt.asked.clear();
        env.prompt.answer(ui::Answer::Yes);
        EXPECT_FALSE(run(server)) << c.what;
        EXPECT_EQ(env.prompt.messages().value(1), kCannotLoad) << c.what;
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        EXPECT_TRUE(folderFiles().isEmpty()) << c.what << ": " << folderFiles().join(u' ').toStdString();
    }
}

TEST_F(UpdateFlowTest, NoPageAsksToTryAgain) {
    ASSERT_TRUE(certificates.ok());
    // No connection reported: no request at all.
    {
        LocalServer server(http.conversation(), &certificates, 1, std::chrono::milliseconds(300));
        EXPECT_FALSE(run(server, false));
        EXPECT_EQ(env.prompt.messages(), QStringList{kNoConnection});
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        server.wait();
        EXPECT_EQ(server.accepted(), 0);
    }
    // A server that never answers: the seconds count up, then the question;
    // Yes asks again, and the second answer decides.
    env.prompt.asked.clear();
    shown.clear();
    HttpResponder slow;
    serve(slow);
    slow.route("/progs/", {200, {}, {}, true});
    {
        LocalServer server(slow.conversation(), &certificates, 2);
        env.prompt.answer(ui::Answer::Yes).answer(ui::Answer::No);
        EXPECT_FALSE(run(server, true, 2));
        EXPECT_EQ(env.prompt.messages(), (QStringList{kRetry, kRetry}));
        EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(shown.contains(1));
        EXPECT_TRUE(shown.contains(10));
        server.wait();
        EXPECT_EQ(server.accepted(), 2);
    }
    // An error page says nothing of versions: it is no page.
    env.prompt.asked.clear();
    HttpResponder failing;
    serve(failing);
    failing.route("/progs/", {500, "<html>Internal Server Error</html>", {}, false});
    {
        LocalServer server(failing.conversation(), &certificates);
        EXPECT_FALSE(run(server));
        EXPECT_EQ(env.prompt.messages(), QStringList{kRetry});
    }
}

TEST(UpdateCheck, PublishedDigestIsSixtyFourHexDigits) {
    const QByteArray hex(64, 'a');
    EXPECT_EQ(UpdateCheck::publishedDigest(hex), QByteArray::fromHex(hex));
    EXPECT_EQ(UpdateCheck::publishedDigest("  " + hex.toUpper() + "  UpdateVKR.exe\n"),
              QByteArray::fromHex(hex));
    EXPECT_EQ(UpdateCheck::publishedDigest(hex + "\tUpdateVKR.exe"), QByteArray::fromHex(hex));
    EXPECT_FALSE(UpdateCheck::publishedDigest(hex.left(63)));
    EXPECT_FALSE(UpdateCheck::publishedDigest(hex.left(63) + "g"));
    EXPECT_FALSE(UpdateCheck::publishedDigest(""));
    EXPECT_TRUE(UpdateCheck::namesVersion("xVL.3.3.8x", "VL.3.3.8"));
    EXPECT_FALSE(UpdateCheck::namesVersion("vl.3.3.8", "VL.3.3.8"));
}

} // namespace
