#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace sys {

// The programs the program starts for work it keeps out of its own process
// (velkora-xls reads .xls workbooks, velkora-picture decodes pictures): a
// library that fails on a crafted file ends the helper, never the program.
//
// A helper runs in a room of its own, so that a library taken over by a
// crafted file can do no more than waste its own time:
// - it sees only its pipes and its input: every other descriptor of the
//   program (the data file, sockets, the X connection) is closed at its
//   start, and its error output goes nowhere (in sanitizer builds it goes
//   where the program's goes, for their reports);
// - it dumps no core, and a write() to a file ends it (a file size limit of
//   0); that limit stops nothing else: a file could still be opened, emptied
//   by O_TRUNC, removed, renamed or changed through a shared mapping;
// - before it reads its input it puts itself behind walls that the kernel
//   holds (HelperWalls: Landlock and a seccomp filter), which refuse all of
//   that, any process or connection it would start, and any signal to
//   another process. They hold as far as the kernel has them; with neither,
//   only this room holds, and where the system honours the limit of
//   processes (not for root) it starts no process all the same;
// - it runs in a process group of its own, killed whole when the helper is
//   done or given up, so nothing it started in its group outlives it (one
//   that left the group, where there are no walls, can);
// - it has a limit of processor time (it ends on SIGXCPU when it runs past
//   it, SIGKILL a second later) and, outside sanitizer builds, of memory.
class HelperProgram {
public:
    // What a memory limit counts: all the address space, or the helper's
    // own data and heap (not the libraries it maps).
    enum class Memory { AddressSpace, Data };
    struct Limits {
        int cpuSeconds = 2;
        Memory memory = Memory::AddressSpace;
        qint64 bytes = 1LL << 30;
        // A descriptor of the program that the helper keeps open under its
        // number (its input); -1 for none.
        int input = -1;
        // The helper needs a thread of its own before it reads its input,
        // and then holds itself to start no process (HelperWalls).
        bool limitsItsOwnProcesses = false;
    };

    HelperProgram(const QString& program, const QStringList& arguments, const Limits& limits);
    // Ends the helper's whole group, if it is still there.
    ~HelperProgram();
    HelperProgram(const HelperProgram&) = delete;
    HelperProgram& operator=(const HelperProgram&) = delete;

    // Set its channels before start().
    QProcess& process() { return m_process; }
    bool start(QIODevice::OpenMode mode, int milliseconds);
    // Kills the helper and whatever it started, and waits for the helper.
    // Called after a helper that ended by itself too: what it left running
    // goes with it.
    void end();

    // `name` in the folder of the running executable, where the helpers are
    // built and installed beside it.
    static QString path(const QString& name);

private:
    QProcess m_process;
    qint64 m_group = 0;
};

} // namespace sys
