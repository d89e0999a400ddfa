/*
 * Runs one piece of work under a time and memory limit, then ends the whole process with status 0
 * or 1, so it belongs in a process that may be lost.
 */
#include "BoundedChild.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves a huge address range, which a limit on address space would break.
#define BOUNDED_CHILD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOUNDED_CHILD_SANITIZED 1
#endif
#endif

namespace boundedchild {

void run(const std::function<QString()>& work, const QString& expected, qint64 milliseconds,
         qint64 megabytes) {
#ifndef BOUNDED_CHILD_SANITIZED
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        // The limit counts what is already mapped, so the allowance goes on top: 50000 pages of
        // 4096 bytes plus 64 MB make 271908864.
        const auto size = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (megabytes << 20));
        const rlimit limit{size, size};
        setrlimit(RLIMIT_AS, &limit);
    }
#endif
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    QString got;
    try {
        got = work();
    } catch (const std::exception& e) {
        // The message becomes the result, so an expected failure can be tested too.
        got = QString::fromUtf8(e.what());
    }
    const qint64 took = clock.elapsed();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // Both are peaks, in KB on Linux; work staying below the earlier peak shows no growth.
    const qint64 grewKb = after.ru_maxrss - before.ru_maxrss;
    std::fprintf(stderr,
                 "got:      %s\nexpected: %s\n%lld ms (at most %lld), peak resident size grew %lld KB (at "
                 "most %lld MB)\n",
                 got.toUtf8().constData(), expected.toUtf8().constData(), static_cast<long long>(took),
                 static_cast<long long>(milliseconds), static_cast<long long>(grewKb),
                 static_cast<long long>(megabytes));
    std::fflush(stderr);
    const bool ok = got == expected && took <= milliseconds && grewKb <= megabytes * 1024;
    // Skips exit handlers and static destructors.
    _exit(ok ? 0 : 1);
}

} // namespace boundedchild
