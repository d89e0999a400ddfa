// The tests' own housekeeping: a run of a test program leaves nothing in the
// temporary folder, not even what the children of its death tests made.
#include "support/BoundedChild.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Set for the run this test starts, which then does what the suite's tests
// do in the temporary folder instead of looking at it.
const char* const kInnerRun = "VELKORA_TEST_RUN_INNER";

// A test's data folder, a folder with a 500 MB sparse file, and a death test
// whose child makes both again (running the test afresh) and ends without
// removing them.
void makeWhatTestsMake() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testenv::TestEnv env;
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(500LL << 20));
    big.close();
    EXPECT_EXIT(
        boundedchild::run([] { return QStringLiteral("прочитано"); }, QStringLiteral("прочитано"), 2000, 200),
        ::testing::ExitedWithCode(0), "");
}

TEST(TestRun, LeavesNothingInTheTemporaryFolder) {
    if (qEnvironmentVariableIsSet(kInnerRun)) {
        makeWhatTestsMake();
        return;
    }
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QString::fromLatin1(kInnerRun), QStringLiteral("1"));
    // A run of its own, not one that shares this run's screen file.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=TestRun.LeavesNothingInTheTemporaryFolder")});
    ASSERT_TRUE(run.waitForFinished(-1));
    const QString output = QString::fromUtf8(run.readAll());
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(run.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
    EXPECT_EQ(QDir(temporary.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
