#include "comm/frmCheckUpdates.h"
#include "support/HttpResponder.h"
#include "support/LocalServer.h"
#include "support/TestEnv.h"
#include "support/TestSigner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using comm::frmCheckUpdates;
using namespace testenv;

namespace {

TEST(frmCheckUpdates, ShowsItsProgressAndAStopButton) {
    frmCheckUpdates w;
    EXPECT_EQ(w.windowTitle(), "Check Updates");
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Проверка обновлений...");
    EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(), "Прогресс");
    EXPECT_NE(w.findChild<QProgressBar*>("ProgressBar1"), nullptr);
    EXPECT_EQ(w.findChild<QPushButton*>("cmdStop")->text(), "Остановить");
    w.show();
    w.reject(); // Escape asks the check to stop; the check closes the window when its transfer has ended
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.stopped());
}

// Through a pointer, so that the queueing is not inlined here: that keeps
// one of GCC's uninitialised-value guesses about std::variant out of the build.
void answerYes(TestEnv& env) {
    ui::ScriptedPrompt& (ui::ScriptedPrompt::*volatile queue)(ui::ScriptedPrompt::Reply) =
        &ui::ScriptedPrompt::answer;
    (env.prompt.*queue)(ui::Answer::Yes);
}

// The maker's server of a newer version, and what the window is given.
class frmCheckUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificates.ok());
        ASSERT_TRUE(maker.ok());
    }
    // `updater` goes out `bytesPerSecond` bytes a second (0: at once).
    void serve(HttpResponder& http, const QByteArray& updater, int bytesPerSecond = 0) const {
        http.route("/progs/", {200, "VL.3.3.9", {}, false});
        http.route("/gallery/UpdateVKR.txt", {200, updater, {}, false, bytesPerSecond});
        http.route("/gallery/UpdateVKR.sig", {200, maker.sign(updater), {}, false});
    }
    // `started` records the closing of the program (after which `closing`
    // runs) and the start of the updater.
    frmCheckUpdates::Context context(const LocalServer& server, const std::function<void()>& closing = {}) {
        frmCheckUpdates::Context c;
        c.VersionTag = QStringLiteral("VL.3.3.8");
        c.siteName = QStringLiteral("velkora.example.org");
        c.updaterRuns = true; // as on Windows
        c.limits = {3, 10, certificates.caFile()};
        c.links.UpdateServer = QStringLiteral("https://127.0.0.1:%1").arg(server.port());
        c.links.signatureUrl = c.links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sig");
        c.links.publicKey = maker.publicKey();
        c.connected = [this] {
            const QWidget* modal = QApplication::activeModalWidget();
            modalWhileChecking =
                modal && modal->objectName() == QLatin1String("frmCheckUpdates") && modal->isVisible();
            return true;
        };
        c.closeProgram = [this, closing] {
            started << QStringLiteral("closed");
            if (closing)
                closing();
        };
        c.startUpdater = [this](const QString& path) { started << path; };
        return c;
    }
    static bool windowShown() {
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmCheckUpdates") && w->isVisible())
                return true;
        return false;
    }

    TestEnv env;
    QTemporaryDir folder;
    const TestCertificates certificates{folder.path()};
    const TestSigner maker;
    QStringList started;
    bool modalWhileChecking = false;
};

TEST_F(frmCheckUpdatesTest, ASignedUpdaterIsStartedAfterTheWindowClosed) {
    HttpResponder http;
    serve(http, "MZ updater bytes");
    LocalServer server(http.conversation(), &certificates, 4);

    frmCheckUpdates::run(context(server)); // No: nothing started
    EXPECT_TRUE(modalWhileChecking);
    EXPECT_TRUE(started.isEmpty());
    answerYes(env);
    frmCheckUpdates::run(context(server));
    EXPECT_EQ(started, (QStringList{QStringLiteral("closed"), comm::UpdateCheck::updaterPath()}));
    EXPECT_TRUE(started.value(1).startsWith(env.home()));
    EXPECT_EQ(env.prompt.messages().size(), 2) << "the two questions, nothing more";
    EXPECT_FALSE(windowShown());
}

// The updater lies on the disk while the program closes; what is started is
// checked against the maker's signature once more right before, and a file
// changed meanwhile is removed, not started.
TEST_F(frmCheckUpdatesTest, AnUpdaterChangedWhileTheProgramClosedIsNotStarted) {
    HttpResponder http;
    serve(http, "MZ updater bytes");
    LocalServer server(http.conversation(), &certificates, 3);
    answerYes(env);
    frmCheckUpdates::run(context(server, [] {
        QFile file(comm::UpdateCheck::updaterPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("and something else");
    }));
    EXPECT_EQ(started, QStringList{QStringLiteral("closed")}) << "the program closed, nothing started";
    EXPECT_FALSE(QFile::exists(comm::UpdateCheck::updaterPath()));
    EXPECT_TRUE(env.prompt.last().text.startsWith(QStringLiteral(
        "Не могу загрузить файл UpdateVKR.exe! Обновление не подписано ключом производителя программы")));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
}

// A server that sends the updater two bytes a second, which would take it
// half a day, to a check whose low-speed limit is ten minutes away: the
// window's stop button, Escape and its close box each end the transfer (the
// test ends at all only through them), close the window, start nothing and
// leave no part of the file.
TEST_F(frmCheckUpdatesTest, TheStopButtonEndsATricklingDownloadAndLeavesNothing) {
    const std::pair<const char*, std::function<void(frmCheckUpdates&)>> ways[] = {
        {"button", [](frmCheckUpdates& w) { w.cmdStop->click(); }},
        {"Escape", [](frmCheckUpdates& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](frmCheckUpdates& w) { w.close(); }},
    };
    for (const auto& [way, stop] : ways) {
        SCOPED_TRACE(way);
        HttpResponder http;
        serve(http, QByteArray(100000, 'u'), 2);
        LocalServer server(http.conversation(), &certificates, 3);
        // Once the updater is being sent, the user stops.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&http, &user, stop = stop] {
            auto* w = qobject_cast<frmCheckUpdates*>(QApplication::activeModalWidget());
            if (!w || http.requests().size() < 3)
                return;
            user.stop();
            stop(*w);
        });
        user.start(200);
        answerYes(env);
        env.prompt.asked.clear();
        frmCheckUpdates::Context patient = context(server);
        patient.limits.lowSpeedSeconds = 10 * 60;
        frmCheckUpdates::run(patient);
        EXPECT_FALSE(user.isActive()) << "the download was stopped, not ended otherwise";
        EXPECT_TRUE(started.isEmpty());
        EXPECT_EQ(env.prompt.messages().size(), 1) << "the outdated prompt only";
        EXPECT_TRUE(QDir(comm::UpdateCheck::updateFolder()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(windowShown());
    }
}

} // namespace
