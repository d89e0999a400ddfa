#include "comm/frmCheckUpdates.h"
#include "support/HttpResponder.h"
#include "support/LocalServer.h"
#include "support/TestEnv.h"
#include "support/TestSigner.h"

#include <QApplication>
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

frmCheckUpdates::Context context(const TestSigner& maker, const TestCertificates& certificates,
                                 const LocalServer& server, QStringList& started, bool& modalWhileChecking) {
    frmCheckUpdates::Context c;
    c.VersionTag = QStringLiteral("VL.3.3.8");
    c.siteName = QStringLiteral("velkora.example.org");
    c.updaterRuns = true; // as on Windows
    c.limits = {3, 10, certificates.caFile()};
    c.links.UpdateServer = QStringLiteral("https://127.0.0.1:%1").arg(server.port());
    c.links.signatureUrl = c.links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sig");
    c.links.publicKey = maker.publicKey();
    c.connected = [&modalWhileChecking] {
        const QWidget* modal = QApplication::activeModalWidget();
        modalWhileChecking =
            modal && modal->objectName() == QLatin1String("frmCheckUpdates") && modal->isVisible();
        return true;
    };
    c.startUpdater = [&started](const QString& path) { started << path; };
    return c;
}

TEST(frmCheckUpdates, ASignedUpdaterIsStartedAfterTheWindowClosed) {
    TestEnv env;
    QTemporaryDir folder;
    const TestCertificates certificates(folder.path());
    ASSERT_TRUE(certificates.ok());
    const TestSigner maker;
    const QByteArray updater = "MZ updater bytes";
    HttpResponder http;
    http.route("/progs/", {200, "VL.3.3.9", {}, false});
    http.route("/gallery/UpdateVKR.txt", {200, updater, {}, false});
    http.route("/gallery/UpdateVKR.sig", {200, maker.sign(updater), {}, false});
    LocalServer server(http.conversation(), &certificates, 4);
    QStringList started;
    bool modal = false;

    frmCheckUpdates::run(context(maker, certificates, server, started, modal)); // No: nothing started
    EXPECT_TRUE(modal);
    EXPECT_TRUE(started.isEmpty());
    answerYes(env);
    frmCheckUpdates::run(context(maker, certificates, server, started, modal));
    EXPECT_EQ(started, QStringList{comm::UpdateCheck::updaterPath()});
    EXPECT_TRUE(started.value(0).startsWith(env.home()));
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frmCheckUpdates") && w->isVisible());
}

} // namespace
