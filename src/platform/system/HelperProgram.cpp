#include "platform/system/HelperProgram.h"
#include "platform/system/SanitizedBuild.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sys {
namespace {

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

void setLimit(int resource, rlim_t value, rlim_t hard) {
    const rlimit limit{value, hard};
    setrlimit(resource, &limit);
}

void setLimit(int resource, rlim_t value) {
    setLimit(resource, value, value);
}

// Every descriptor from 3 on is closed when the helper's program starts; the
// pipe through which QProcess learns that the start failed stays usable
// until then. Runs between fork and exec: only calls that are safe there.
void closeOnExecFromThree() {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    rlimit open{};
    const rlim_t most = getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
                            ? std::min<rlim_t>(open.rlim_cur, 1 << 20)
                            : 1 << 16;
    for (int fd = 3; rlim_t(fd) < most; ++fd)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

HelperProgram::HelperProgram(const QString& program, const QStringList& arguments, const Limits& limits) {
    m_process.setProgram(program);
    m_process.setArguments(arguments);
#ifdef VELKORA_SANITIZED
    // A sanitizer's report goes where the program's messages go.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#else
    m_process.setStandardErrorFile(QProcess::nullDevice());
#endif
    m_process.setChildProcessModifier([limits] {
        setpgid(0, 0);
        setLimit(RLIMIT_CORE, 0);
        // SIGXCPU at the limit tells a helper stopped for time; a second
        // more, for one that ignores it, and SIGKILL.
        setLimit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds),
                 static_cast<rlim_t>(limits.cpuSeconds) + 1);
        setLimit(RLIMIT_FSIZE, 0);
#ifndef VELKORA_SANITIZED
        // Sanitizer builds reserve terabytes of address space, and their
        // leak check starts a task at the end.
        setLimit(limits.memory == Memory::Data ? RLIMIT_DATA : RLIMIT_AS, static_cast<rlim_t>(limits.bytes));
        if (!limits.limitsItsOwnProcesses)
            setLimit(RLIMIT_NPROC, 0);
#endif
        closeOnExecFromThree();
        if (limits.input >= 0)
            fcntl(limits.input, F_SETFD, 0);
    });
}

HelperProgram::~HelperProgram() {
    end();
}

bool HelperProgram::start(QIODevice::OpenMode mode, int milliseconds) {
    m_process.start(mode);
    const bool started = m_process.waitForStarted(milliseconds);
    // The helper leads its group from its first instruction on (the group is
    // made before its program runs), so the group bears its number.
    m_group = m_process.processId();
    return started;
}

void HelperProgram::end() {
    if (m_group > 0)
        ::kill(-static_cast<pid_t>(m_group), SIGKILL);
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(1000);
    m_group = 0;
}

QString HelperProgram::path(const QString& name) {
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    return folder + u'/' + name;
}

} // namespace sys
