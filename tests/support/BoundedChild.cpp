#include "support/BoundedChild.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define BOUNDED_CHILD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOUNDED_CHILD_SANITIZED 1
#endif
#endif

namespace boundedchild {

namespace {

// A line of /proc/self/status in KB ("VmRSS:", "VmHWM:"); 0 when there is none.
qint64 statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<qsizetype>(std::strlen(key)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    return 0;
}

} // namespace

void run(const std::function<QString()>& work, const QString& expected, qint64 milliseconds,
         qint64 megabytes) {
#ifndef BOUNDED_CHILD_SANITIZED
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        const auto size = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (megabytes << 20));
        const rlimit limit{size, size};
        setrlimit(RLIMIT_AS, &limit);
    }
#endif
    alarm(static_cast<unsigned>(std::max<qint64>(10, milliseconds * 10 / 1000)));
    // The peak is measured from here: what the test made before (its
    // files) does not count.
    const qint64 residentKb = statusKb("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool peakReset = clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && clear.write("5") == 1;
    clear.close();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    QString got;
    try {
        got = work();
    } catch (const std::exception& e) {
        got = QString::fromUtf8(e.what());
    }
    const qint64 took = clock.elapsed();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const qint64 grewKb = peakReset ? statusKb("VmHWM:") - residentKb : after.ru_maxrss - before.ru_maxrss;
    std::fprintf(stderr,
                 "got:      %s\nexpected: %s\n%lld ms (at most %lld), peak resident size grew %lld KB (at "
                 "most %lld MB)\n",
                 got.toUtf8().constData(), expected.toUtf8().constData(), static_cast<long long>(took),
                 static_cast<long long>(milliseconds), static_cast<long long>(grewKb),
                 static_cast<long long>(megabytes));
    std::fflush(stderr);
    const bool ok = got == expected && took <= milliseconds && grewKb <= megabytes * 1024;
    _exit(ok ? 0 : 1);
}

} // namespace boundedchild
