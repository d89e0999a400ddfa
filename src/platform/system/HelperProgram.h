#pragma once

#include <QString>
#include <QtGlobal>

namespace sys {

// The programs the program starts for work it keeps out of its own process
// (velkora-xls reads .xls workbooks, velkora-picture decodes pictures): a
// library that fails on a crafted file ends the helper, never the program.
class HelperProgram {
public:
    // `name` in the folder of the running executable, where the helpers are
    // built and installed beside it.
    static QString path(const QString& name);
    // What a memory limit counts: all the address space, or the helper's
    // own data and heap (not the libraries it maps).
    enum class Memory { AddressSpace, Data };
    // Limits the helper's process before it runs; called in the child, from a
    // QProcess child process modifier. No core dump, `cpuSeconds` of processor
    // time, and at most `bytes` of `memory`, except in sanitizer builds, which
    // reserve terabytes of address space.
    static void limit(int cpuSeconds, Memory memory, qint64 bytes);
};

} // namespace sys
