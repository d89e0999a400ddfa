#include "core/Application.h"
#include "core/ProgramLocale.h"

#include <QDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = "offscreen";
    // Offscreen, the windows open on one 1280 x 800 screen: the smallest the
    // program plans for.
    std::unique_ptr<QTemporaryFile> screens;
    if (platform == "offscreen") {
        screens = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                   QStringLiteral("/velkora-screen-XXXXXX.json"));
        if (screens->open()) {
            screens->write(
                R"({"screens": [{"name": "1280x800", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screens->flush();
            platform += ":configfile=" + QFile::encodeName(screens->fileName());
        }
    }
    qputenv("QT_QPA_PLATFORM", platform);
    // The program's own application object, so handlers run under the same
    // guard as in the program, and its language, whatever the machine's.
    core::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("Velkora"));
    core::ProgramLocale::install(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
