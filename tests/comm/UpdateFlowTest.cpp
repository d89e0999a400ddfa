#include "comm/UpdateFlow.h"
#include "comm/UpdateCheck.h"
#include "support/HostileFiles.h"
#include "support/HttpResponder.h"
#include "support/LocalServer.h"
#include "support/TestEnv.h"
#include "support/TestSigner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    // The maker's server: a page of a newer version, the updater and the
    // maker's signature of it.
    void serve(HttpResponder& h) const {
        h.route("/progs/", {200, "<html><p>Velkora VL.3.3.9</p></html>", {}, false});
        h.route("/gallery/UpdateVKR.txt", {200, updater, {}, false});
        h.route("/gallery/UpdateVKR.sig", {200, maker.sign(updater), {}, false});
    }
    std::optional<QString> run(const LocalServer& server, bool connected = true, int pageSeconds = 3,
                               bool updaterRuns = true) {
        return run(server.port(), connected, pageSeconds, updaterRuns);
    }
    std::optional<QString> run(int port, bool connected = true, int pageSeconds = 3,
                               bool updaterRuns = true) {
        comm::UpdateLinks links;
        links.UpdateServer = QStringLiteral("https://127.0.0.1:%1").arg(port);
        links.signatureUrl = links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sig");
        links.publicKey = publicKey.value_or(maker.publicKey());
        const UpdateCheck check(links, {pageSeconds, lowSpeedSeconds, certificates.caFile()});
        UpdateFlow::Progress progress;
        progress.show = [this](int value, int maximum) {
            shown << value;
            EXPECT_EQ(maximum, 10);
        };
        progress.letEventsThrough = [this] {
            if (events)
                events();
        };
        progress.stopped = stopped;
        const std::optional<UpdateCheck::Updater> verified =
            UpdateFlow::run({check, [connected] { return connected; }, QStringLiteral("VL.3.3.8"),
                             QStringLiteral("velkora.example.org"), UpdateCheck::updateFolder(), updaterRuns},
                            progress);
        if (!verified)
            return std::nullopt;
        EXPECT_EQ(verified->signature, maker.sign(updater)) << "kept for the check before the start";
        return verified->path;
    }
    static QString updaterPath() { return UpdateCheck::updateFolder() + QStringLiteral("/UpdateVKR.exe"); }
    // What lies in the update folder, and anything named like the updater in the program's folder.
    QStringList folderFiles() const {
        return QDir(UpdateCheck::updateFolder()).entryList(QDir::Files) +
               QDir(env.home()).entryList({QStringLiteral("UpdateVKR*")}, QDir::Files);
    }

    TestEnv env;
    QTemporaryDir folder;
    TestCertificates certificates{folder.path()};
    HttpResponder http;
    QByteArray updater;
    TestSigner maker;
    QList<int> shown;
    std::function<bool()> stopped;       // the window's stop button
    std::function<void()> events;        // the window's events, let through
    std::optional<QByteArray> publicKey; // the key the program trusts; the maker's when not set
    int lowSpeedSeconds = 2;             // how long a transfer may crawl
};

// A working file that a check killed mid-download left is removed by the
// next check, whatever it finds.
TEST_F(UpdateFlowTest, ThePageNamingTheVersionMeansNoUpdate) {
    ASSERT_TRUE(certificates.ok());
    ASSERT_TRUE(QDir().mkpath(UpdateCheck::updateFolder()));
    testenv::writeFile(UpdateCheck::updateFolder() + QStringLiteral("/UpdateVKR.exe.part"),
                       updater.left(500));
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

TEST_F(UpdateFlowTest, AnOutdatedVersionDownloadsASignedUpdaterIntoAPrivateFolderOnConsent) {
    ASSERT_TRUE(certificates.ok());
    ASSERT_TRUE(maker.ok());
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
    EXPECT_TRUE(updaterPath().startsWith(env.home())) << "beside the test's settings";
    const QFile::Permissions mode = QFileInfo(UpdateCheck::updateFolder()).permissions();
    EXPECT_EQ(mode & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(mode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                         QFile::WriteOther | QFile::ExeOther))
        << "only the user may enter the folder";
    EXPECT_EQ(shown.last(), 10);
    EXPECT_TRUE(env.shell.opened.isEmpty()) << "the flow starts nothing itself";

    // The signature may also come as base64 text.
    HttpResponder base64;
    serve(base64);
    base64.route("/gallery/UpdateVKR.sig", {200, maker.sign(updater).toBase64() + "\n", {}, false});
    LocalServer again(base64.conversation(), &certificates, 3);
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_EQ(run(again), updaterPath());
}

// A system that cannot run the Windows updater keeps the checked file and
// says where it lies; the program is not closed for nothing.
TEST_F(UpdateFlowTest, WhereTheUpdaterCannotRunItIsLeftWhereItLies) {
    ASSERT_TRUE(certificates.ok());
    LocalServer server(http.conversation(), &certificates, 3);
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_FALSE(run(server, true, 3, false));
    EXPECT_EQ(env.prompt.last().text, UpdateFlow::cannotStartText(updaterPath()));
    EXPECT_TRUE(env.prompt.last().text.contains(QDir::toNativeSeparators(updaterPath())));
    EXPECT_TRUE(env.prompt.last().text.contains(QStringLiteral("Windows")));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(folderFiles(), QStringList{"UpdateVKR.exe"});
}

// Whatever fails — no signature, one that does not answer to the maker's
// key, a file that is not the one signed, no file, a digest from the same
// server in place of a signature — nothing is left to start, not even the
// updater an earlier check left. The message says whether the update could
// not be fetched or is not the maker's.
TEST_F(UpdateFlowTest, AnUpdaterWithoutTheMakersSignatureIsNeverLeftToStart) {
    ASSERT_TRUE(certificates.ok());
    const TestSigner stranger;
    const QByteArray digest = QCryptographicHash::hash(updater, QCryptographicHash::Sha256).toHex();
    const QString notSigned =
        kCannotLoad +
        QStringLiteral(" Обновление не подписано ключом производителя программы, поэтому оно не "
                       "запущено, а загруженный файл удалён. Последнюю версию программы можно "
                       "скачать с сайта velkora.example.org.");
    const QString noKey =
        kCannotLoad + QStringLiteral(" Подпись обновления нечем проверить: ключ производителя "
                                     "в настройке UpdateKey раздела [Links] испорчен.");
    struct Case {
        const char* what;
        std::function<void(HttpResponder&)> breakIt;
        QString message;
        std::optional<QByteArray> key = std::nullopt;
    };
    const Case cases[] = {
        {"no signature, the right SHA-256 beside it",
         [&](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sig", {404, {}, {}, false});
             h.route("/gallery/UpdateVKR.sha256", {200, digest + "  UpdateVKR.exe\n", {}, false});
         },
         notSigned},
        {"the SHA-256 served as the signature",
         [&](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sig", {200, digest, {}, false});
         },
         notSigned},
        {"signed by another key",
         [&](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sig", {200, stranger.sign(updater), {}, false});
         },
         notSigned},
        {"signed by the maker, the program carrying a placeholder key", [](HttpResponder&) {}, notSigned,
         comm::UpdateLinks::keyFromBase64(comm::UpdateLinks::builtInKey())},
        {"altered file",
         [this](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.txt", {200, updater + "x", {}, false});
         },
         notSigned},
        {"empty signature",
         [](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sig", {200, {}, {}, false});
         },
         notSigned},
        {"no file",
         [](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.txt", {404, {}, {}, false});
         },
         kCannotLoad},
        {"a server error in place of the signature",
         [](HttpResponder& h) {
             h.route("/gallery/UpdateVKR.sig", {503, "busy", {}, false});
         },
         kCannotLoad},
        {"no key of the maker's in the settings", [](HttpResponder&) {}, noKey, QByteArray("not a key")},
    };
    for (const Case& c : cases) {
        publicKey = c.key;
        // A verified updater from an earlier check.
        ASSERT_TRUE(QDir().mkpath(UpdateCheck::updateFolder()));
        QFile earlier(updaterPath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        HttpResponder broken;
        serve(broken);
        c.breakIt(broken);
        LocalServer server(broken.conversation(), &certificates, 3, std::chrono::seconds(10));
        env.prompt.asked.clear();
        env.prompt.answer(ui::Answer::Yes);
        EXPECT_FALSE(run(server)) << c.what;
        EXPECT_EQ(env.prompt.messages().value(1), c.message) << c.what;
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        EXPECT_TRUE(folderFiles().isEmpty()) << c.what << ": " << folderFiles().join(u' ').toStdString();
    }
}

// A server that sends the updater two bytes a second, which would take it
// half a day, holds nothing: the user's stop ends the transfer without a
// word (its low-speed limit ten minutes away, nothing else ends it), and
// without a stop a line that slow ends by itself at the low-speed time.
// Either way no part of the file is left.
TEST_F(UpdateFlowTest, ATricklingDownloadEndsAtTheStopOrByItselfAndLeavesNothing) {
    ASSERT_TRUE(certificates.ok());
    struct Case {
        const char* what;
        bool stop;
        int lowSpeedSeconds;
        QStringList messages; // after the outdated prompt
    };
    const Case cases[] = {
        {"stopped", true, 10 * 60, {}},
        {"left to run", false, 2, {kCannotLoad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponder trickle;
        serve(trickle);
        trickle.route("/gallery/UpdateVKR.txt", {200, updater, {}, false, 2});
        LocalServer server(trickle.conversation(), &certificates, 3);
        lowSpeedSeconds = c.lowSpeedSeconds;
        QElapsedTimer downloading;
        stopped = [&] {
            // Once the updater has been asked for and a second has passed.
            if (!c.stop || trickle.requests().size() < 3)
                return false;
            if (!downloading.isValid())
                downloading.start();
            return downloading.elapsed() > 1000;
        };
        env.prompt.asked.clear();
        env.prompt.answer(ui::Answer::Yes);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(run(server));
        if (!c.stop) {
            EXPECT_GE(clock.elapsed(), c.lowSpeedSeconds * 1000);
        }
        EXPECT_EQ(env.prompt.messages().mid(1), c.messages);
        EXPECT_TRUE(folderFiles().isEmpty()) << folderFiles().join(u' ').toStdString();
    }
    stopped = {};
    lowSpeedSeconds = 2;
}

// The user may press "Остановить" just as a transfer ends by itself with an
// error: the click then waits among the window's events until they are let
// through again. The stop ends the check all the same, with no question or
// message after it. Here the click is queued as a transfer that fails at
// once begins, before any tick of it: the page's (nothing listens on the
// port) or, after the outdated prompt, the updater's (no key to check it by).
TEST_F(UpdateFlowTest, AStopPressedAsATransferFailsEndsTheCheckWithoutAWord) {
    ASSERT_TRUE(certificates.ok());
    struct Case {
        const char* what;
        bool pageServed;
        QStringList asked; // before the stop
    };
    const Case cases[] = {
        {"the page", false, {}},
        {"the updater", true, {UpdateFlow::outdatedPrompt(QStringLiteral("velkora.example.org"))}},
    };
    publicKey = QByteArray("not a key");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<LocalServer> server;
        int port = 0;
        if (c.pageServed) {
            server.emplace(http.conversation(), &certificates);
            port = server->port();
        } else {
            const LocalServer closed(http.conversation(), &certificates, 0, std::chrono::milliseconds(1));
            port = closed.port();
        }
        env.prompt.asked.clear();
        if (c.pageServed)
            env.prompt.answer(ui::Answer::Yes);
        bool clicked = false;
        events = [&] { clicked = clicked || env.prompt.messages() == c.asked; };
        stopped = [&] { return clicked; };
        EXPECT_FALSE(run(port));
        EXPECT_TRUE(clicked) << "the stop reached the flow";
        EXPECT_EQ(env.prompt.messages(), c.asked);
        EXPECT_TRUE(folderFiles().isEmpty());
    }
    stopped = {};
    events = {};
    publicKey.reset();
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

TEST(UpdateCheck, PublishedSignatureIsSixtyFourBytesOrTheirBase64) {
    const QByteArray raw(64, '\x01');
    EXPECT_EQ(UpdateCheck::publishedSignature(raw), raw);
    EXPECT_EQ(UpdateCheck::publishedSignature(raw.toBase64()), raw);
    EXPECT_EQ(UpdateCheck::publishedSignature(" " + raw.toBase64() + "\r\n"), raw);
    EXPECT_FALSE(UpdateCheck::publishedSignature(raw.left(63)));
    EXPECT_FALSE(UpdateCheck::publishedSignature(raw.left(63).toBase64()));
    EXPECT_FALSE(UpdateCheck::publishedSignature(QByteArray(64, 'a').toHex()));
    EXPECT_FALSE(UpdateCheck::publishedSignature(""));
    EXPECT_EQ(comm::UpdateLinks::keyFromBase64(comm::UpdateLinks::builtInKey()).size(), 32);
    EXPECT_TRUE(comm::UpdateLinks::keyFromBase64(QStringLiteral("not a key")).isEmpty());
    EXPECT_TRUE(UpdateCheck::namesVersion("xVL.3.3.8x", "VL.3.3.8"));
    EXPECT_FALSE(UpdateCheck::namesVersion("vl.3.3.8", "VL.3.3.8"));
}

} // namespace
