// A helper program runs in a room of its own: whatever a crafted file makes
// of the library in it, it sees none of the program's descriptors, writes no
// file and leaves nothing running behind it.
#include "platform/system/HelperProgram.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

using sys::HelperProgram;

// A helper made of a shell script that does `body`.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    return testenv::writeScript(dir.filePath(name), body);
}

// Gone, or a corpse no one has buried yet.
bool ended(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

bool endsWithin(qint64 pid, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (ended(pid))
            return true;
        QThread::msleep(20);
    }
    return ended(pid);
}

TEST(HelperProgram, SeesOnlyItsPipesAndItsInput) {
    QTemporaryDir dir;
    // Descriptors of the program that a careless library left inheritable,
    // at numbers of their own so that the helper's own cannot take them.
    const int devNull = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(devNull, 0);
    for (int fd = 50; fd < 55; ++fd)
        ASSERT_EQ(::dup2(devNull, fd), fd);
    ::close(devNull);
    testenv::writeFile(dir.filePath(QStringLiteral("input")), "picture");
    const int input =
        ::open(QFile::encodeName(dir.filePath(QStringLiteral("input"))).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(::dup2(input, 60), 0);
    ::close(input);

    // The shell lists its descriptors; the list it reads takes one itself.
    HelperProgram helper(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("for f in /proc/$$/fd/*; do printf '%s ' \"${f##*/}\"; done\n"
                        "if [ /proc/$$/fd/2 -ef /dev/null ]; then echo quiet; else echo heard; fi")},
        {2, HelperProgram::Memory::AddressSpace, 1LL << 30, 60});
    ASSERT_TRUE(helper.start(QIODevice::ReadOnly, 5000));
    ASSERT_TRUE(helper.process().waitForFinished(5000));
    const QList<QByteArray> seen = helper.process().readAllStandardOutput().trimmed().split(' ');
    for (int fd = 50; fd < 55; ++fd)
        ::close(fd);
    ::close(60);

    ASSERT_FALSE(seen.isEmpty());
#ifndef __SANITIZE_ADDRESS__ // a sanitizer build forwards it, for the reports
    EXPECT_EQ(seen.last(), "quiet") << "its error output is not the program's";
#endif
    QList<QByteArray> descriptors = seen.mid(0, seen.size() - 1);
    EXPECT_TRUE(descriptors.contains("60")) << "its input stays open under its number";
    for (const char* inherited : {"50", "51", "52", "53", "54"})
        EXPECT_FALSE(descriptors.contains(inherited)) << inherited;
    // 0, 1, 2, the input, and the list being read.
    EXPECT_LE(descriptors.size(), 5) << seen.join(' ').toStdString();
}

TEST(HelperProgram, NothingItStartsOutlivesIt) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray body;
        bool waitForIt;
    };
    const Case cases[] = {
        {"ends leaving a process behind", "sleep 100 &\necho $!", true},
        {"is given up while it and its process run", "sleep 100 &\necho $!\nexec sleep 100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 started = 0;
        {
            HelperProgram helper(script(dir, QString::fromUtf8(c.what), c.body), {},
                                 {2, HelperProgram::Memory::AddressSpace, 1LL << 30, -1});
            ASSERT_TRUE(helper.start(QIODevice::ReadOnly, 5000));
            // Where it can start no process, its shell gives up at once.
            helper.process().waitForReadyRead(5000);
            started = helper.process().readLine().trimmed().toLongLong();
            if (c.waitForIt)
                helper.process().waitForFinished(5000);
        }
        // Where the system honours the limit of processes (not for root),
        // none was started.
        if (::geteuid() != 0) {
            EXPECT_EQ(started, 0);
            continue;
        }
        ASSERT_GT(started, 0);
        EXPECT_TRUE(endsWithin(started, 2000));
        ::kill(static_cast<pid_t>(started), SIGKILL); // whatever the test's outcome
    }
}

TEST(HelperProgram, WritesNoFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("written"));
    HelperProgram helper(script(dir, QStringLiteral("writer"), "printf 'what a library should not' > \"$1\""),
                         {target}, {2, HelperProgram::Memory::AddressSpace, 1LL << 30, -1});
    ASSERT_TRUE(helper.start(QIODevice::ReadOnly, 5000));
    ASSERT_TRUE(helper.process().waitForFinished(5000));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_FALSE(helper.process().exitStatus() == QProcess::NormalExit && helper.process().exitCode() == 0);
}

} // namespace
