/*
 * Reads running totals of this process's work, so that a stretch of it is measured by subtracting
 * two calls.
 */
#include "support/WorkCounts.h"

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

namespace testenv {

qint64 bytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // rchar counts the bytes read calls returned, those from the page cache included, so a
        // warm cache does not lower it.
        if (line.startsWith("rchar:")) {
            bool ok = false;
            const qint64 bytes = line.mid(6).trimmed().toLongLong(&ok);
            return ok ? bytes : -1;
        }
    }
    return -1;
}

qint64 processorMillisecondsSoFar() {
    const auto milliseconds = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    qint64 total = 0;
    // Children count only once they have ended and been waited for.
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        if (::getrusage(who, &usage) == 0)
            total += milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    }
    return total;
}

} // namespace testenv
