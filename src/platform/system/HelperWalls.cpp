#include "platform/system/HelperWalls.h"
#include "platform/system/SanitizedBuild.h"

#include <seccomp.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifdef VELKORA_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace sys {
namespace {

// Landlock's interface, as the kernel defines it (include/uapi/linux/
// landlock.h); the system's headers may be older than the kernel.
#ifndef SYS_landlock_create_ruleset
#define SYS_landlock_create_ruleset 444
#endif
#ifndef SYS_landlock_restrict_self
#define SYS_landlock_restrict_self 446
#endif

constexpr unsigned kCreateRulesetVersion = 1U << 0;

// The rights on files of ABI 1: execute, write, read, read a folder, remove
// a folder, remove a file, make a character device, a folder, a regular
// file, a socket, a FIFO, a block device, a symbolic link.
constexpr std::uint64_t kFilesAbi1 = (1ULL << 13) - 1;
constexpr std::uint64_t kRefer = 1ULL << 13;                  // ABI 2: link or rename across folders
constexpr std::uint64_t kTruncate = 1ULL << 14;               // ABI 3
constexpr std::uint64_t kIoctlDevice = 1ULL << 15;            // ABI 5
constexpr std::uint64_t kBindTcp = 1ULL << 0;                 // ABI 4
constexpr std::uint64_t kConnectTcp = 1ULL << 1;              // ABI 4
constexpr std::uint64_t kScopeAbstractUnixSocket = 1ULL << 0; // ABI 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1;             // ABI 6

// A ruleset's attributes; the kernel takes the size given and wants what it
// does not know to be zero, so one layout serves every ABI.
struct RulesetAttributes {
    std::uint64_t handledFiles = 0;
    std::uint64_t handledNetwork = 0;
    std::uint64_t scoped = 0;
};

int landlockAbi() {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, kCreateRulesetVersion);
    return abi > 0 ? static_cast<int>(abi) : 0;
}

// Every right the kernel's ABI knows is handled, and no rule grants one:
// whatever Landlock checks is refused.
int rulesetOf(int abi) {
    RulesetAttributes attributes;
    attributes.handledFiles = kFilesAbi1;
    if (abi >= 2)
        attributes.handledFiles |= kRefer;
    if (abi >= 3)
        attributes.handledFiles |= kTruncate;
    if (abi >= 4)
        attributes.handledNetwork = kBindTcp | kConnectTcp;
    if (abi >= 5)
        attributes.handledFiles |= kIoctlDevice;
    if (abi >= 6)
        attributes.scoped = kScopeAbstractUnixSocket | kScopeSignal;
    return static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0U));
}

// Landlock takes a thread that can gain no privileges (by a set-user-ID
// program) any more; so does the filter. It holds the thread and its
// children.
bool restrictThisThread(int ruleset) {
    if (ruleset < 0 || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    return syscall(SYS_landlock_restrict_self, ruleset, 0U) == 0;
}

// The condition that a call's argument `index` stands in `op` to `a` (and
// `b`): libseccomp's SCMP_A0() and its kin are C's compound literals, which
// C++ has only as an extension (clang warns of each).
scmp_arg_cmp argument(unsigned int index, scmp_compare op, scmp_datum_t a, scmp_datum_t b = 0) {
    return {index, op, a, b};
}

struct Filter {
    scmp_filter_ctx context;
    ~Filter() { seccomp_release(context); }
    // A call that this architecture does not have is no rule to add: the
    // libraries call another in its place, which is in the list too.
    void allow(int call) { seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 0); }
    void allow(int call, scmp_arg_cmp condition) {
        seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 1, condition);
    }
};

bool loadFilter() {
    Filter filter{seccomp_init(SCMP_ACT_ERRNO(EPERM))};
    if (!filter.context)
        return false;
    // A call of another architecture (a 32-bit one from a 64-bit helper) is
    // no call a decoder makes.
    seccomp_attr_set(filter.context, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
    // Every thread at once, or none: a thread left out would be a way around.
    if (seccomp_attr_set(filter.context, SCMP_FLTATR_CTL_TSYNC, 1) != 0)
        return false;

    // Reading, from whatever the helper holds open: its input and its pipe
    // from the program.
    for (const int call :
         {SCMP_SYS(read), SCMP_SYS(readv), SCMP_SYS(pread64), SCMP_SYS(lseek), SCMP_SYS(_llseek)})
        filter.allow(call);
#ifdef VELKORA_SANITIZED
    // A sanitizer build's check of an object's type (UBSan's vptr) tells
    // whether memory can be read by writing it into a pipe it makes for
    // that; without one every check fails. Only there, then, a pipe may be
    // made and written to.
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev), SCMP_SYS(pipe), SCMP_SYS(pipe2)})
        filter.allow(call);
    // Its threads take their signal stack down as they end.
    filter.allow(SCMP_SYS(sigaltstack));
#else
    // Writing, only to its standard output (the program's pipe) and error.
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev)})
        for (const scmp_datum_t fd : {STDOUT_FILENO, STDERR_FILENO})
            filter.allow(call, argument(0, SCMP_CMP_EQ, fd));
#endif
    // A descriptor's own state; the by-path forms are let through for the
    // C library's fstat, which calls them with an empty path: the filter
    // cannot tell a path's name, so a stat by path answers too (the file's
    // size and times, never a byte of it).
    for (const int call : {SCMP_SYS(close), SCMP_SYS(fstat), SCMP_SYS(fstat64), SCMP_SYS(newfstatat),
                           SCMP_SYS(fstatat64), SCMP_SYS(statx)})
        filter.allow(call);
    // Memory: private mappings only. A shared one of a file open for writing
    // would change the file; MAP_SHARED_VALIDATE and anything else of the
    // type bits is refused too.
    for (const int call : {SCMP_SYS(mmap), SCMP_SYS(mmap2)})
        filter.allow(call, argument(3, SCMP_CMP_MASKED_EQ, MAP_TYPE, MAP_PRIVATE));
    for (const int call :
         {SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(mprotect), SCMP_SYS(madvise), SCMP_SYS(brk)})
        filter.allow(call);
    // Threads' waits, the clocks, sleeping.
    for (const int call : {SCMP_SYS(futex), SCMP_SYS(sched_yield), SCMP_SYS(clock_gettime),
                           SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday), SCMP_SYS(time),
                           SCMP_SYS(nanosleep), SCMP_SYS(clock_nanosleep), SCMP_SYS(restart_syscall)})
        filter.allow(call);
    // Signals to itself alone (abort() raises SIGABRT at its own thread).
    const auto self = static_cast<scmp_datum_t>(getpid());
    for (const int call :
         {SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(getpid), SCMP_SYS(gettid)})
        filter.allow(call);
    filter.allow(SCMP_SYS(tgkill), argument(0, SCMP_CMP_EQ, self));
    filter.allow(SCMP_SYS(kill), argument(0, SCMP_CMP_EQ, self));
    // The machine's memory and uptime: the C library's sort asks how much
    // memory there is before it sorts a large array.
    filter.allow(SCMP_SYS(sysinfo));
    // The end.
    for (const int call : {SCMP_SYS(exit), SCMP_SYS(exit_group)})
        filter.allow(call);
    return seccomp_load(filter.context) == 0;
}

} // namespace

HelperWalls::HelperWalls(Raise raise) : m_raise(raise), m_abi(landlockAbi()) {
    if (m_abi > 0 && raise != Raise::SeccompOnly)
        m_ruleset = rulesetOf(m_abi);
}

HelperWalls::~HelperWalls() {
    if (m_ruleset >= 0)
        ::close(m_ruleset);
}

bool HelperWalls::holdThisThread() {
    return restrictThisThread(m_ruleset);
}

HelperWalls::Held HelperWalls::enter() {
    Held held;
    held.landlockAbi = m_abi;
#ifdef VELKORA_SANITIZED
    // The leak check a sanitizer build runs at the end stops every thread
    // from a task of its own and reads /proc: nothing the walls let through.
    // It runs here instead, on what the helper has made so far, and not at
    // its end (decoding's leaks are checked where the program's tests run
    // the same code in their own process).
    __lsan_do_leak_check();
#endif
    // Where the kernel has no filter, and the helper is not root, it starts
    // no process all the same.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_NPROC, &none);
    held.landlock = restrictThisThread(m_ruleset);
    if (m_ruleset >= 0)
        ::close(m_ruleset);
    m_ruleset = -1;
    if (m_raise != Raise::LandlockOnly) {
        // The filter, like Landlock, wants a thread that gains no privileges.
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
        held.seccomp = loadFilter();
    }
    return held;
}

} // namespace sys
