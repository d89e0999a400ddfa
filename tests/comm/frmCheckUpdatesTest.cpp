#include "comm/frmCheckUpdates.h"
#include "support/HttpResponder.h"
#include "support/LocalServer.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using comm::frmCheckUpdates;
using namespace testenv;

namespace {

TEST(frmCheckUpdates, ShowsItsProgressWithoutAButton) {
    frmCheckUpdates w;
    EXPECT_EQ(w.windowTitle(), "Check Updates");
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Проверка обновлений...");
    EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(), "Прогресс");
    EXPECT_NE(w.findChild<QProgressBar*>("ProgressBar1"), nullptr);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    w.show();
    w.reject(); // Escape does not end the check
    EXPECT_TRUE(w.isVisible());
}

// Through a pointer, so that the queueing is not inlined here: that keeps
// one of GCC's uninitialised-value guesses about std::variant out of the build.
void answerYes(TestEnv& env) {
    ui::ScriptedPrompt& (ui::ScriptedPrompt::*volatile queue)(ui::ScriptedPrompt::Reply) =
        &ui::ScriptedPrompt::answer;
    (env.prompt.*queue)(ui::Answer::Yes);
}

frmCheckUpdates::Context context(const TestEnv& env, const TestCertificates& certificates,
                                 const LocalServer& server, QStringList& started, bool& modalWhileChecking) {
    frmCheckUpdates::Context c;
    c.VersionTag = QStringLiteral("VL.3.3.8");
    c.siteName = QStringLiteral("velkora.example.org");
    c.programFolder = env.home();
    c.limits = {3, 10, certificates.caFile()};
    c.links.UpdateServer = QStringLiteral("https://127.0.0.1:%1").arg(server.port());
    c.links.checksumUrl = c.links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sha256");
    c.connected = [&modalWhileChecking] {
        const QWidget* modal = QApplication::activeModalWidget();
        modalWhileChecking =
            modal && modal->objectName() == QLatin1String("frmCheckUpdates") && modal->isVisible();
        return true;
    };
    c.startUpdater = [&started](const QString& path) { started << path; };
    return c;
}

TEST(frmCheckUpdates, AVerifiedUpdaterIsHandedOverAfterTheWindowClosed) {
    TestEnv env;
    QTemporaryDir folder;
    const TestCertificates certificates(folder.path());
    ASSERT_TRUE(certificates.ok());
    const QByteArray updater = "MZ updater bytes";
    HttpResponder http;
    http.route("/progs/", {200, "VL.3.3.9", {}, false});
    http.route("/gallery/UpdateVKR.txt", {200, updater, {}, false});
    http.route("/gallery/UpdateVKR.sha256",
               {200, QCryptographicHash::hash(updater, QCryptographicHash::Sha256).toHex(), {}, false});
    LocalServer server(http.conversation(), &certificates, 4);
    QStringList started;
    bool modal = false;

    frmCheckUpdates::run(context(env, certificates, server, started, modal)); // No: nothing started
    EXPECT_TRUE(modal);
    EXPECT_TRUE(started.isEmpty());
    answerYes(env);
    frmCheckUpdates::run(context(env, certificates, server, started, modal));
    EXPECT_EQ(started, QStringList{env.home() + "/UpdateVKR.exe"});
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frmCheckUpdates") && w->isVisible());
}

} // namespace
