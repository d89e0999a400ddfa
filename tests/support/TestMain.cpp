#include "core/Application.h"
#include "core/ProgramLocale.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Removes the run's folder whole, folders a test left without rights
// included.
void removeRunFolder(QTemporaryDir& folder) {
    QDirIterator below(folder.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        QFile::setPermissions(below.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!folder.remove())
        std::fprintf(stderr, "The test run could not remove its temporary folder %s\n",
                     qPrintable(folder.path()));
}

} // namespace

int main(int argc, char** argv) {
    // Whatever the run puts in the temporary folder goes into a folder of its
    // own there, removed when the run ends: the children of death tests end
    // without running a destructor, and leave their folders (and the files
    // they made, 500 MB sparse ones among them) in the run's. A child starts
    // with the run's folder as its temporary folder and makes its own within.
    QTemporaryDir run(QDir::tempPath() + QStringLiteral("/velkora-run-XXXXXX"));
    if (run.isValid())
        qputenv("TMPDIR", QFile::encodeName(run.path()));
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
    const int result = RUN_ALL_TESTS();
    screens.reset();
    if (run.isValid())
        removeRunFolder(run);
    return result;
}
