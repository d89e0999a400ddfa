#pragma once

#include <QString>

namespace office {

class WorkbookBuilder;

// The Excel 97-2003 side of WorkbookReader. freexl, the library that reads
// .xls, has read past its buffers on crafted files; it therefore never runs in
// the program's process. The file is read by the helper velkora-xls (built
// beside the program), started afresh for each file with no core dump, a
// limit of processor time and, outside sanitizer builds, of memory. The
// program takes back only the cells (XlsProtocol.h), within the reader's time
// and size limits, and checks every record: a helper that crashes, hangs,
// writes too much or writes garbage ends as a refusal naming the file, never
// as a fault in the program. The helper opens no file: it reads the workbook
// from the descriptor the program opened it on.
class XlsProcess {
public:
    // Reads the workbook open on `descriptor` (from any position); `path`
    // names it in messages.
    static void read(int descriptor, const QString& path, WorkbookBuilder& builder);
    // velkora-xls in the folder of the running executable.
    static QString helperPath();
    // What the helper may take of memory (address space).
    static constexpr qint64 kHelperMemory = 1LL << 30;
};

} // namespace office
