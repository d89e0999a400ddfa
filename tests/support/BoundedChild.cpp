/*
 * Runs a piece of work inside a death test's child, measures its processor time and peak memory,
 * and ends the process with 0 or 1. Outside sanitizer builds, the malloc defined here notes
 * refused requests in a flag while run is watching. run sets its limits and takes its starting
 * values before calling the work, which keeps the test's earlier use out of the figures. The
 * limits stay on the process and run never returns, so it must not be called in the test program
 * itself.
 */
#include "support/BoundedChild.h"

#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer brings its own malloc, so the replacement below is left out of such builds.
#define BOUNDED_CHILD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOUNDED_CHILD_SANITIZED 1
#endif
#endif

#ifndef BOUNDED_CHILD_SANITIZED
namespace {
// constinit, because malloc is called before dynamic initialisers run; atomic, because any thread
// may allocate.
constinit std::atomic<bool> watching{false};
constinit std::atomic<bool> refused{false};
} // namespace

// Every allocation of a test program passes here. In a bounded child, one that
// the cap on the address space refused is work asking for more than its bound:
// the program, which runs without a cap, would have taken it.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
    // glibc's own entry point, so the replacement doesn't call itself.
    void* p = __libc_malloc(size);
    // A null for size 0 is a permitted answer, not a refusal.
    if (!p && size != 0 && watching.load(std::memory_order_relaxed))
        refused.store(true, std::memory_order_relaxed);
    return p;
}
#endif

namespace boundedchild {

namespace {

// A line of /proc/self/status in KB ("VmRSS:", "VmHWM:"); 0 when there is none.
qint64 statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // "VmRSS:   1234 kB" loses its key, is trimmed and split at the space, which leaves 1234.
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

void run(const std::function<QString()>& work, const QString& expected, qint64 milliseconds, qint64 megabytes,
         Cap cap) {
#ifndef BOUNDED_CHILD_SANITIZED
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        // The first field is the whole address space in pages. With 1000 pages of 4096 bytes and
        // 64 megabytes, the cap is 4096000 + 67108864 = 71204864 bytes.
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        const auto size = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (megabytes << 20));
        const rlimit limit{size, size};
        setrlimit(RLIMIT_AS, &limit);
    }
#endif
    // Ten times the processor time in whole seconds, but at least 10: 500 ms gives 10, 3000 ms
    // gives 30. The alarm counts real time, so it also ends work that only waits.
    alarm(static_cast<unsigned>(std::max<qint64>(10, milliseconds * 10 / 1000)));
    constexpr int kPerturb = 0xA5;
    mallopt(M_PERTURB, kPerturb);
    // mallopt reaches this process alone; helpers take the same fill from the environment.
    qputenv("MALLOC_PERTURB_", QByteArray::number(kPerturb));
    // The peak is measured from here: what the test made before (its
    // files) does not count.
    const qint64 residentKb = statusKb("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 resets VmHWM to the present resident size. If that fails, the growth is taken from
    // ru_maxrss instead.
    const bool peakReset = clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && clear.write("5") == 1;
    clear.close();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    QString got;
#ifndef BOUNDED_CHILD_SANITIZED
    watching = cap == Cap::Bound;
#endif
    // A thrown message is compared with `expected` just like a result.
    try {
        got = work();
    } catch (const std::exception& e) {
        got = QString::fromUtf8(e.what());
    }
#ifndef BOUNDED_CHILD_SANITIZED
    // Stopped before the report below makes allocations of its own.
    watching = false;
    const bool overAsked = refused.load();
#else
    const bool overAsked = false;
    (void)cap;
#endif
    const qint64 waited = clock.elapsed();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    rusage helpers{};
    // Counts helpers that have ended and been waited for.
    getrusage(RUSAGE_CHILDREN, &helpers);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    const qint64 took = ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime) +
                        ms(helpers.ru_utime) + ms(helpers.ru_stime);
    const qint64 grewKb = peakReset ? statusKb("VmHWM:") - residentKb : after.ru_maxrss - before.ru_maxrss;
    std::fprintf(
        stderr,
        "got:      %s\nexpected: %s\n%lld ms of processor time (at most %lld) in %lld ms, peak resident "
        "size grew %lld KB, the largest helper's %lld KB (at most %lld MB)\n",
        got.toUtf8().constData(), expected.toUtf8().constData(), static_cast<long long>(took),
        static_cast<long long>(milliseconds), static_cast<long long>(waited), static_cast<long long>(grewKb),
        static_cast<long long>(helpers.ru_maxrss), static_cast<long long>(megabytes));
    if (overAsked)
        std::fprintf(stderr, "it asked for more memory than the bound at once\n");
    std::fflush(stderr);
    const bool ok = got == expected && took <= milliseconds && grewKb <= megabytes * 1024 &&
                    helpers.ru_maxrss <= megabytes * 1024 && !overAsked;
    // _exit runs no exit handlers and flushes no streams, hence the fflush above.
    _exit(ok ? 0 : 1);
}

} // namespace boundedchild
