// The helpers' walls: behind them, what a library taken over by a crafted file
// would try (walls-probe, tests/wallsprobe) is refused or ends the helper, and
// the user's files stay as they were; the real helpers read behind them.
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "platform/system/HelperProgram.h"
#include "support/LibreOffice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

using sys::HelperProgram;

constexpr char kKept[] = "as the user left it";

// How long a helper or the probe may take to start, to answer or to end. A
// wait ends as soon as it does; only one that hangs comes near this, however
// slow or busy the machine.
constexpr int kPatience = 60000;

int kernelLandlockAbi() {
    const long abi = syscall(444 /* landlock_create_ruleset */, nullptr, 0, 1U /* its ABI version */);
    return abi > 0 ? static_cast<int>(abi) : 0;
}

// The documented test: a kernel with seccomp filters faults on the missing filter.
bool kernelHasSeccompFilters() {
    errno = 0;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, nullptr) == -1 && errno == EFAULT;
}

struct Attempt {
    const char* what;
    // The Landlock ABI from which Landlock alone refuses it; 0: only the
    // filter does.
    int landlockFrom;
};

const Attempt kAttempts[] = {
    {"read", 1},       {"write", 1},  {"truncate", 1},    {"truncate-path", 3}, {"create", 1},
    {"unlink", 1},     {"rename", 1}, {"link", 1},        {"mkdir", 1},         {"exec", 1},
    {"map-shared", 0}, {"fork", 0},   {"setsid-fork", 0}, {"socket", 0},        {"signal", 6},
};

// Each attempt, on the thread that entered the walls and on one started
// before them, is refused or ends the probe, and leaves the user's file as it
// was. `walls` is the probe's choice: both, landlock or seccomp.
void expectEachRefused(const char* walls) {
    const bool landlock = qstrcmp(walls, "seccomp") != 0;
    const bool seccomp = qstrcmp(walls, "landlock") != 0;
    const int abi = kernelLandlockAbi();
    const QString probe = HelperProgram::path(QStringLiteral("walls-probe"));
    ASSERT_TRUE(QFileInfo(probe).isExecutable()) << probe.toStdString();
    for (const Attempt& attempt : kAttempts) {
        if (!seccomp && (attempt.landlockFrom == 0 || attempt.landlockFrom > abi))
            continue; // Landlock alone does not hold it (HelperWalls.h)
        for (const char* where : {"main", "thread"}) {
            SCOPED_TRACE(std::string(attempt.what) + " on the " + where + " thread");
            QTemporaryDir dir;
            QFile kept(dir.filePath(QStringLiteral("kept")));
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write(kKept);
            kept.close();

            QProcess process;
            process.start(probe, {QString::fromLatin1(walls), QString::fromLatin1(where),
                                  QString::fromLatin1(attempt.what), dir.path()});
            ASSERT_TRUE(process.waitForFinished(kPatience));
            const QByteArray said = process.readAllStandardOutput();
            const bool refused = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
            const bool ended = process.exitStatus() == QProcess::CrashExit;
            EXPECT_TRUE(refused || ended) << "exit " << process.exitCode() << ": " << said.toStdString();
            if (refused) {
                EXPECT_TRUE(said.startsWith(QStringLiteral("held %1 %2 %3\n")
                                                .arg(abi)
                                                .arg(landlock ? 1 : 0)
                                                .arg(seccomp ? 1 : 0)
                                                .toLatin1()))
                    << said.toStdString();
            }

            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("kept")});
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray(kKept));
        }
    }
}

TEST(HelperWalls, BehindThemATakenOverHelperChangesOpensAndStartsNothing) {
    if (kernelLandlockAbi() == 0 || !kernelHasSeccompFilters())
        GTEST_SKIP() << "this kernel lacks Landlock or seccomp filters; the tests of each alone run";
    expectEachRefused("both");
}

TEST(HelperWalls, LandlockAloneHoldsTheFiles) {
    if (kernelLandlockAbi() == 0)
        GTEST_SKIP() << "this kernel has no Landlock (Linux 5.13 on, and switched on)";
    expectEachRefused("landlock");
}

TEST(HelperWalls, TheFilterAloneHoldsEverything) {
    if (!kernelHasSeccompFilters())
        GTEST_SKIP() << "this kernel has no seccomp filters";
    expectEachRefused("seccomp");
}

// Every thread of a running helper is held by the filter and gains no
// privileges (the marks Landlock and the filter need; Landlock itself shows
// nowhere in /proc).
void expectEveryThreadHeld(qint64 pid) {
    const QStringList threads =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(threads.isEmpty());
    for (const QString& thread : threads) {
        SCOPED_TRACE("thread " + thread.toStdString());
        QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(thread));
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        const QByteArray text = status.readAll();
        EXPECT_TRUE(text.contains("\nSeccomp:\t2\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nNoNewPrivs:\t1\n")) << text.toStdString();
    }
}

TEST(HelperWalls, ThePictureHelperReadsBehindThem) {
    if (!kernelHasSeccompFilters())
        GTEST_SKIP() << "this kernel has no seccomp filters";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QImage sample(40, 30, QImage::Format_RGB32);
    sample.fill(qRgb(200, 30, 90));
    ASSERT_TRUE(sample.save(path, "PNG"));
    QFile picture(path);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));

    HelperProgram helper(HelperProgram::path(QStringLiteral("velkora-picture")),
                         {QString::number(picture.handle())},
                         {10, HelperProgram::Memory::Data, 1LL << 30, picture.handle(), true});
    QProcess& process = helper.process();
    ASSERT_TRUE(helper.start(QIODevice::ReadWrite, kPatience));
    // Told the picture's size, it waits for the size to decode it at: it has
    // read the picture's header by then.
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains("\nS 40 30\n") && clock.elapsed() < kPatience &&
           process.waitForReadyRead(kPatience))
        said += process.readAll();
    ASSERT_TRUE(said.contains("\nS 40 30\n")) << said.toStdString();
    expectEveryThreadHeld(process.processId());

    process.write("40 30\n");
    ASSERT_TRUE(process.waitForFinished(kPatience));
    said += process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(said.contains("\nP 40 30 ")) << said.left(200).toStdString();
}

TEST(HelperWalls, TheXlsHelperReadsBehindThemFromTheDescriptorItIsGiven) {
    if (!kernelHasSeccompFilters())
        GTEST_SKIP() << "this kernel has no seccomp filters";
    if (libreoffice::sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed to write the .xls";
    QTemporaryDir dir;
    // More cells than the pipe holds, so that the helper waits, behind its
    // walls, for its output to be taken.
    office::Workbook book;
    for (int row = 1; row <= 4000; ++row)
        for (int column = 1; column <= 4; ++column)
            book.sheet().setNumber(row, column, row * 10 + column);
    book.save(dir.filePath(QStringLiteral("big.xlsx")));
    const QString log =
        libreoffice::convert(dir.path(), QStringLiteral("xls"), {dir.filePath(QStringLiteral("big.xlsx"))});
    const QString path = dir.filePath(QStringLiteral("big.xls"));
    ASSERT_TRUE(QFileInfo::exists(path)) << log.toStdString();
    QFile workbook(path);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // No path leads to it any more: only the descriptor does.
    ASSERT_TRUE(QFile::remove(path));

    HelperProgram helper(HelperProgram::path(QStringLiteral("velkora-xls")),
                         {QString::number(workbook.handle())},
                         {10, HelperProgram::Memory::AddressSpace, 1LL << 30, workbook.handle()});
    QProcess& process = helper.process();
    ASSERT_TRUE(helper.start(QIODevice::ReadOnly, kPatience));
    ASSERT_TRUE(process.waitForReadyRead(kPatience));
    QByteArray said = process.readAll();
    ASSERT_TRUE(said.startsWith("velkora-xls 1\n")) << said.left(200).toStdString();
    expectEveryThreadHeld(process.processId());

    ASSERT_TRUE(process.waitForFinished(kPatience));
    said += process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(said.contains("N 4000 4 40004\n"));
    EXPECT_TRUE(said.endsWith("E\n"));
}

} // namespace
