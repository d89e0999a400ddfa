// Start-up over data files that are damaged, held by another program or
// cannot be written, and the run marker that decides how much of the file
// start-up reads.

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "core/DataFile.h"
#include "core/RunMarker.h"

#include "support/DamagedFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

using db::Database;

namespace {

// gtest builds a new fixture, and with it a new env, for each test. The windows' messages collect
// in env.prompt, so a test can count them in asked and compare the last one word for word.
class DataFileStartUpTest : public ::testing::Test {
protected:
    // A data file whose one athlete has attendance over many pages, with a
    // page from the middle of it damaged: no page start-up reads.
    void makeDamagedFile() {
        {
            // The inner block destroys the transaction and the connection before damagePage
            // changes the file underneath them.
            Database database = core::openDataFile(env.dataFile());
            db::Transaction tx(database);
            database.insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_KEY", "GIRL_EXIST"},
                            {"1", "Иванова Анна", "1", 1});
            // 336 is 12 months of 28 days, so each row gets its own date: i = 0 is day 1 of month
            // 1 of 2000, i = 336 the same day of 2001, and the last, i = 2999, day 4 of month 12
            // of 2008.
            for (int i = 0; i < 3000; ++i)
                database.insert("VISITS", {"VISIT_GIRL", "VISIT_YEAR", "VISIT_MONTH", "VISIT_DAY"},
                                {"1", 2000 + i / 336, 1 + (i / 28) % 12, 1 + i % 28});
            tx.commit();
        }
        // The damage goes into VISITS and leaves GIRLS whole, so the athlete list can still be
        // loaded and only work on attendance meets it.
        testenv::damagePage(env.dataFile(), testenv::middleLeafPage(env.dataFile(), "VISITS"));
    }
    bool markerSet() const { return core::RunMarker(env.dataFile()).isSet(); }

    testenv::TestEnv env;
};

TEST_F(DataFileStartUpTest, ADamagedPageFoundAfterStartUpStopsTheActionAndIsCheckedAtTheNextStart) {
    makeDamagedFile();
    // Taken after the damage, so the later comparisons prove that neither the failed deletion nor
    // the second start wrote a byte.
    const QByteArray before = testenv::hashOf(env.dataFile());
    {
        frmMain w;
        ASSERT_TRUE(w.Form_Load({"velkora"}));
        // No run came before this one, so the marker was clear, the file was not read whole and
        // the damage stays unnoticed here.
        EXPECT_TRUE(env.prompt.asked.isEmpty()) << env.prompt.messages().join('\n').toStdString();
        EXPECT_EQ(w.athletes().ListView1->topLevelItemCount(), 1);
        EXPECT_TRUE(markerSet());

        // Deleting the athlete reaches the damaged page.
        env.prompt.answer(ui::Answer::Yes);
        w.mnuDelGirl_Click();
        // Two messages are expected: the question answered with Yes above, then the error.
        ASSERT_EQ(env.prompt.asked.size(), 2);
        EXPECT_EQ(env.prompt.last().text,
                  "Ошибка 11, Файл данных повреждён. Изменения в него больше не записываются; восстановите "
                  "файл из резервной копии.");
        EXPECT_EQ(w.athletes().ListView1->topLevelItemCount(), 1);
        // Later changes are refused as well.
        EXPECT_THROW(w.database().exec("UPDATE GIRLS SET GIRL_NAME = 'Петрова'"), db::Error);
        w.close();
    }
    EXPECT_EQ(testenv::hashOf(env.dataFile()), before) << "the damaged file was written";
    // An ordinary close() clears the marker, as the next test shows; after damage was met it has
    // to stay set, or the start below would pass over the bad page again.
    EXPECT_TRUE(markerSet()) << "the next start must read the whole file";

    env.prompt.asked.clear();
    frmMain again;
    EXPECT_FALSE(again.Form_Load({"velkora"}));
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(
        env.prompt.last().text,
        "Файл данных " + QDir::toNativeSeparators(env.dataFile()) +
            " повреждён. Файл оставлен без изменений; восстановите его из резервной копии.\n\nОшибка 11");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    EXPECT_EQ(testenv::hashOf(env.dataFile()), before);
}

TEST_F(DataFileStartUpTest, OnlyARunThatDidNotEndNormallyCostsAFullCheck) {
    // The returned connection is dropped at once; the call only leaves a data file in place.
    core::openDataFile(env.dataFile());
    {
        frmMain w;
        ASSERT_TRUE(w.Form_Load({"velkora"}));
        EXPECT_TRUE(markerSet());
        w.close();
    }
    EXPECT_FALSE(markerSet());
    {
        // Leaving the block destroys the window without close(), so destruction alone must not
        // clear the marker.
        frmMain killed; // never closed: as if the program was killed
        ASSERT_TRUE(killed.Form_Load({"velkora"}));
    }
    EXPECT_TRUE(markerSet());

    // After such a run a damage anywhere in the file is found at start.
    QFile::remove(env.dataFile());
    makeDamagedFile();
    frmMain w;
    EXPECT_FALSE(w.Form_Load({"velkora"}));
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_TRUE(env.prompt.last().text.endsWith("\n\nОшибка 11"));
}

TEST_F(DataFileStartUpTest, AFileHeldByAnotherProgramIsNamedAsSuch) {
    core::openDataFile(env.dataFile());
    Database other(env.dataFile());
    // A second connection plays the other program. Its exclusive transaction stays open until the
    // ROLLBACK at the end, so the whole of Form_Load runs against the lock.
    other.execScript("BEGIN EXCLUSIVE");
    frmMain w;
    EXPECT_FALSE(w.Form_Load({"velkora"})); // after waiting for it a while
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text, "Файл данных " + QDir::toNativeSeparators(env.dataFile()) +
                                          " занят другой программой. Закройте её и запустите программу "
                                          "снова.\n\nОшибка 5");
    other.execScript("ROLLBACK");
}

TEST_F(DataFileStartUpTest, AFolderThatTakesNoDataFileIsNamedAsSuch) {
    const QString readOnly = env.path("только чтение");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Without the write permission the folder can be entered and listed, but no file can be
    // created in it. The loop covers this case and that of a folder which does not exist.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    for (const QString& folder : {env.path("нет такой папки"), readOnly}) {
        SCOPED_TRACE(folder.toStdString());
        qputenv("VELKORA_HOME", folder.toUtf8());
        env.prompt.asked.clear();
        // Permission bits do not hold back an administrator, so the rights are dropped for this
        // pass. Declared before the window, the guard also outlives it.
        testenv::WithoutAdminRights asAUser;
        frmMain w;
        EXPECT_FALSE(w.Form_Load({"velkora"}));
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, "В папке " + QDir::toNativeSeparators(folder) +
                                              " нельзя создать файл данных: папки нет, или запись в неё "
                                              "запрещена. Установите программу в папку, в которую можно "
                                              "записывать.\n\nОшибка 14");
        EXPECT_FALSE(QFile::exists(folder + "/Tolvark.mdb"));
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DataFileStartUpTest, AReadOnlyDataFileIsToldAtStartAndAtEveryChange) {
    {
        Database database = core::openDataFile(env.dataFile());
        database.insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_KEY", "GIRL_EXIST"},
                        {"1", "Иванова Анна", "1", 1});
    }
    // Done only after the block above has closed its connection, since the athlete had to be
    // written first.
    QFile::setPermissions(env.dataFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        testenv::WithoutAdminRights asAUser;
        frmMain w;
        ASSERT_TRUE(w.Form_Load({"velkora"}));
        // Unlike a damaged or locked file, a read-only one lets start-up succeed: one warning, and
        // the list is filled.
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, "Файл данных " + QDir::toNativeSeparators(env.dataFile()) +
                                              " открыт только для чтения: изменения в него не записать. "
                                              "Проверьте права на файл и на папку программы.");
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        EXPECT_EQ(w.athletes().ListView1->topLevelItemCount(), 1);

        env.prompt.answer(ui::Answer::Yes);
        w.mnuDelGirl_Click();
        EXPECT_EQ(env.prompt.last().text,
                  "Ошибка 8, Файл данных открыт только для чтения, изменения в него не записать. Проверьте "
                  "права на файл и на папку программы.");
        w.close();
    }
    // The file is made writable again before it is reopened; the count then comes from the file
    // itself, not from the window's list.
    QFile::setPermissions(env.dataFile(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Database(env.dataFile()).scalar("SELECT count(*) FROM GIRLS").toInt(), 1);
}

} // namespace
