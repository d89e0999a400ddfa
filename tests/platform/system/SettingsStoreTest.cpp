#include "platform/system/SettingsStore.h"
#include "support/HostileFiles.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

using sys::SettingsStore;

namespace {

// A program killed while it wrote its settings leaves the whole settings file
// as a copy beside it, "<file>.XXXXXX". The next write removes such copies of
// its own file, and nothing else: not another program's copy, not a backup
// the user made, not a copy a live writer (holding the settings' lock) is
// still finishing.
TEST(SettingsStore, AWriteRemovesTheCopiesThatKilledWritesLeft) {
    testenv::TestEnv env;
    SettingsStore store;
    store.setValue(QStringLiteral("Settings"), QStringLiteral("SectionKEY"), QStringLiteral("1"));
    const QString file = store.fileName();
    ASSERT_TRUE(QFile::exists(file));
    const QDir folder = QFileInfo(file).dir();
    const QString base = QFileInfo(file).fileName();
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    const QStringList stale = {base + ".Ab12Cd", base + ".zzzzzz"};
    const QStringList kept = {base + ".bak", base + ".Ab12Cd7", base + ".Ab-2Cd", "Other.conf.Ab12Cd",
                              base + ".Ln12Ks"};
    for (const QString& name : stale + kept.mid(0, 4))
        testenv::writeFile(folder.filePath(name), whole);
    ASSERT_TRUE(QFile::link(file, folder.filePath(base + ".Ln12Ks")));
    const auto present = [&folder](const QStringList& names) {
        QStringList out;
        for (const QString& name : names)
            if (QFileInfo(folder.filePath(name)).exists() || QFileInfo(folder.filePath(name)).isSymLink())
                out << name;
        return out;
    };

    {
        QLockFile writing(file + ".lock");
        ASSERT_TRUE(writing.tryLock(0));
        store.removeStaleCopies();
        EXPECT_EQ(present(stale), stale) << "a writer may still be finishing them";
    }
    store.setValue(QStringLiteral("Settings"), QStringLiteral("SectionKEY"), QStringLiteral("2"));
    EXPECT_EQ(present(stale), QStringList{});
    EXPECT_EQ(present(kept), kept);
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("SectionKEY")), "2");
    EXPECT_FALSE(QFile::exists(file + ".lock"));
}

} // namespace
