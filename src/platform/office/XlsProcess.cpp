/*
 * Runs the .xls helper as a separate process and turns its output into cells of the builder. The
 * helper's standard output goes piece by piece through XlsRecords into the builder, whose time and
 * size limits are checked between the pieces. How the process ended is judged only after its
 * output is used up, so cells may already have reached the builder when an error is thrown.
 */
#include "platform/office/XlsProcess.h"

#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookBuilder.h"
#include "platform/office/XlsProtocol.h"
#include "platform/office/XlsRecords.h"
#include "platform/system/HelperProgram.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace office {

namespace {

QString missingHelper(const QString& path, const QString& helper) {
    return QStringLiteral("Не найдена программа %1, которая читает книги Excel 97-2003: она должна лежать в "
                          "одной папке с программой. Книга «%2» не прочитана.")
        .arg(QFileInfo(helper).fileName(), QFileInfo(path).fileName());
}

} // namespace

QString XlsProcess::helperPath() {
    return sys::HelperProgram::path(QStringLiteral("velkora-xls"));
}

void XlsProcess::read(int descriptor, const QString& path, WorkbookBuilder& builder) {
    const QString helper = builder.options().xlsHelper.isEmpty() ? helperPath() : builder.options().xlsHelper;
    if (!QFileInfo(helper).isExecutable())
        throw Error(missingHelper(path, helper));
    // Whole seconds left plus two: 5,500 ms gives 5 + 2 = 7 s of processor time, so the builder's
    // own clock normally runs out first.
    const int cpuSeconds = builder.millisecondsLeft() / 1000 + 2;

    // The helper opens no file: it reads the workbook from this descriptor,
    // kept open in it under its own number (the standard ones are its pipes).
    const int kept = descriptor > 2 ? descriptor : fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    if (kept < 0)
        throw Error(WorkbookBuilder::damaged(path));
    // Declared before the helper program, so it is destroyed after it; a descriptor that came from
    // the caller stays open.
    const auto closeKept = qScopeGuard([kept, descriptor] {
        if (kept != descriptor)
            ::close(kept);
    });
    sys::HelperProgram helperProgram(
        helper,
        {QStringLiteral("--columns"), QString::number(builder.options().lastColumn), QString::number(kept)},
        {cpuSeconds, sys::HelperProgram::Memory::AddressSpace, kHelperMemory, kept});
    QProcess& process = helperProgram.process();
    process.setStandardInputFile(QProcess::nullDevice());
    if (!helperProgram.start(QIODevice::ReadOnly, std::max(builder.millisecondsLeft(), 1)))
        throw Error(missingHelper(path, helper));

    XlsRecords records(builder);
    try {
        while (process.state() != QProcess::NotRunning) {
            builder.checkTime();
            // The lower bound of 1 matters: a wait of -1 ms would have no end in Qt. The upper one
            // brings checkTime round at least every half second or so.
            if (process.waitForReadyRead(std::clamp(builder.millisecondsLeft(), 1, 500))) {
                const QByteArray data = process.readAllStandardOutput();
                builder.consumed(data.size());
                records.feed(data);
            } else {
                // No output can also mean that the pipe is closed while the process still runs;
                // this short wait keeps the loop from spinning.
                process.waitForFinished(std::clamp(builder.millisecondsLeft(), 1, 100));
            }
        }
        // Output that came in just before the exit is still buffered here.
        const QByteArray rest = process.readAllStandardOutput();
        builder.consumed(rest.size());
        records.feed(rest);
    } catch (...) {
        // Refused halfway (too slow, too much, garbage): the helper ends here.
        helperProgram.end();
        throw;
    }

    if (process.exitStatus() != QProcess::NormalExit)
        throw Error(WorkbookBuilder::damaged(path));
    switch (process.exitCode()) {
    case xls::kRead:
        // Exit code 0 is not enough: without the E record the output was cut short.
        if (!records.ended())
            throw Error(WorkbookBuilder::damaged(path));
        return;
    case xls::kNoWorkbook:
        throw Error(WorkbookBuilder::notWorkbook(path));
    case xls::kPassword:
        throw Error(WorkbookBuilder::passwordProtected(path));
    default:
        throw Error(WorkbookBuilder::damaged(path));
    }
}

} // namespace office
