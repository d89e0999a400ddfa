#include "platform/system/SettingsStore.h"
#include "support/HostileFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

using sys::SettingsStore;

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("SectionKEY");

// A death test's child runs the test afresh, in folders of its own: the
// folder of the parent's settings is handed down through the environment.
const char* const kParentSettings = "VELKORA_TEST_PARENT_SETTINGS";

// Starts a write of the parent's settings and is killed by the system in
// the middle of it, as a program ended by the user or a crash would be: the
// child may make files of at most 4 KB, and the value is larger.
[[noreturn]] void writeCutShort() {
    const QString folder = qEnvironmentVariable(kParentSettings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    ::prctl(PR_SET_DUMPABLE, 0); // no core file
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    SettingsStore().setValue(kSection, kKey, QString(64 * 1024, u'x'));
    ::_exit(0);
}

// Files beside the settings file are the user's whatever their names and
// whenever they were made: saved before a write that was cut short, or right
// after it (a name of the form that QSettings gives its copies,
// "Velkora.conf.XXXXXX", included). The next write removes none of them.
TEST(SettingsStore, NoFileBesideTheSettingsIsRemovedAfterAWriteCutShort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        bool cutShort;
    };
    const Case cases[] = {
        {"every write ended", false},
        {"a write cut short", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::TestEnv env;
        SettingsStore store;
        store.setValue(kSection, kKey, QStringLiteral("1"));
        const QString file = store.fileName();
        ASSERT_EQ(QFileInfo(file).fileName(), "Velkora.conf");
        const QDir folder = QFileInfo(file).dir();
        const auto save = [&folder](const QStringList& names) {
            for (const QString& name : names)
                testenv::writeFile(folder.filePath(name), "[Settings]\nSaved=" + name.toUtf8() + "\n");
        };
        save({"Velkora.conf.before", "Velkora.conf.bak", "Velkora.conf.Ab12Cd7", "Other.conf.Ab12Cd"});
        ASSERT_TRUE(QFile::link(file, folder.filePath("Velkora.conf.Ln12Ks")));
        if (c.cutShort) {
            testenv::ScopedEnvironment environment;
            if (!qEnvironmentVariableIsSet(kParentSettings)) // not in the child
                environment.set(kParentSettings, env.path(QStringLiteral("settings")).toUtf8());
            EXPECT_EXIT(writeCutShort(), ::testing::KilledBySignal(SIGXFSZ), "");
        }
        const QStringList after = {"Velkora.conf.backup", "Velkora.conf.201225", "Velkora.conf.Ab12Cd"};
        save(after);
        const auto present = [&folder] {
            QStringList names =
                folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            names.sort();
            return names;
        };
        QStringList expected = present();
        // The lock of the write that was killed (so it was a write of this
        // file): QSettings takes it over.
        EXPECT_EQ(expected.removeAll(QStringLiteral("Velkora.conf.lock")), c.cutShort ? 1 : 0);

        store.setValue(kSection, kKey, QStringLiteral("2"));
        EXPECT_EQ(present(), expected) << "nothing removed, no lock left";
        for (const QString& name : after) {
            QFile saved(folder.filePath(name));
            EXPECT_TRUE(saved.open(QIODevice::ReadOnly) &&
                        saved.readAll() == "[Settings]\nSaved=" + name.toUtf8() + "\n")
                << name.toStdString();
        }
        EXPECT_EQ(store.value(kSection, kKey), "2");
    }
}

} // namespace
