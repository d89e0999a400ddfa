#include "platform/system/SettingsStore.h"
#include "support/HostileFiles.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

using sys::SettingsStore;

namespace {

// QSettings writes the settings through a copy beside the file,
// "<file>.XXXXXX", and a program killed mid-write leaves that copy for good.
// A later write removes it, and nothing the program did not make: the
// user's own copies whose names have the same form, made before the write
// that was cut short or after it, a copy no marked write left, another
// program's copy, a link, a copy a live writer (holding the settings' lock)
// may still be finishing.
TEST(SettingsStore, AWriteRemovesOnlyTheCopyThatAWriteCutShortLeft) {
    struct Case {
        const char* what;
        bool cutShort;       // a write was marked, made its copy, and its program was killed
        bool userCopiesLate; // the user made their copies some minutes after that write
        bool liveWriter;     // another writer holds the lock as the next write starts
        bool copyRemoved;    // by the next write
    };
    const Case cases[] = {
        {"every write ended", false, false, false, false},
        {"a write cut short", true, false, false, true},
        {"a write cut short, the user's copies made after it", true, true, false, true},
        {"a write cut short, another writer under way", true, false, true, true},
    };
    const QString section = QStringLiteral("Settings");
    const QString key = QStringLiteral("SectionKEY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::TestEnv env;
        SettingsStore store;
        store.setValue(section, key, QStringLiteral("1"));
        const QString file = store.fileName();
        ASSERT_EQ(QFileInfo(file).fileName(), "Velkora.conf");
        const QDir folder = QFileInfo(file).dir();
        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray whole = original.readAll();
        const QString copy = QStringLiteral("Velkora.conf.Ab12Cd");
        const QStringList users = {"Velkora.conf.backup", "Velkora.conf.2025ok", "Velkora.conf.before"};
        const QStringList others = {"Velkora.conf.bak", "Velkora.conf.Ab12Cd7", "Velkora.conf.Ab-2Cd",
                                    "Other.conf.Ab12Cd", "Velkora.conf.Ln12Ks"};
        const auto makeUsers = [&] {
            for (const QString& name : users)
                testenv::writeFile(folder.filePath(name), whole);
        };
        if (!c.userCopiesLate)
            makeUsers();
        for (const QString& name : others.mid(0, 4))
            testenv::writeFile(folder.filePath(name), whole);
        ASSERT_TRUE(QFile::link(file, folder.filePath(others.last())));
        if (c.cutShort) {
            ASSERT_FALSE(store.markWrite().isEmpty());
        }
        testenv::writeFile(folder.filePath(copy), whole);
        if (c.userCopiesLate) {
            makeUsers();
            for (const QString& name : users) {
                QFile late(folder.filePath(name));
                ASSERT_TRUE(late.open(QIODevice::ReadWrite));
                ASSERT_TRUE(late.setFileTime(QDateTime::currentDateTime().addSecs(600),
                                             QFileDevice::FileModificationTime));
            }
        }
        const auto present = [&folder] {
            QStringList names =
                folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            names.sort();
            return names;
        };
        const QStringList before = present();

        if (c.liveWriter) {
            QLockFile writing(file + ".lock");
            ASSERT_TRUE(writing.tryLock(0));
            EXPECT_TRUE(store.markWrite().isEmpty());
            QStringList now = present();
            now.removeOne(QStringLiteral("Velkora.conf.lock"));
            EXPECT_EQ(now, before) << "a writer may still be finishing the copy";
        }
        store.setValue(section, key, QStringLiteral("2"));
        QStringList expected = before;
        if (c.copyRemoved)
            expected.removeOne(copy);
        expected.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".write-mark")); });
        EXPECT_EQ(present(), expected) << "nothing else removed, no mark or lock left";
        EXPECT_EQ(store.value(section, key), "2");
    }
}

} // namespace
