#pragma once

namespace sys {

// The walls a helper program (velkora-picture, velkora-xls) puts itself
// behind once it has loaded all it needs and before it reads a byte of its
// input: a library taken over by a crafted file can then only decode, write
// to the program's pipe and end. The kernel holds the walls; nothing in the
// helper can take them down, and they go with whatever it would start.
//
// - Landlock (Linux 5.13 on): a domain that handles every right the kernel's
//   Landlock knows and grants none. No file or folder is opened by its path
//   (to read, write, list or run), none is created, removed, renamed or
//   linked, no device file is reached; from ABI 3 (Linux 6.2) no file is
//   truncated by its path; from ABI 4 (6.7) no TCP port is bound or
//   connected to; from ABI 6 (6.12) no abstract unix socket outside is
//   reached and no signal goes to a process outside. Descriptors open before
//   (the input, the pipes) stay usable: Landlock checks paths.
// - A seccomp filter (libseccomp) that lets through only what decoding
//   calls: reading from the descriptors the helper has, writing to its
//   standard output and error, private memory mappings, the clocks, waits,
//   signals to itself, its end, and a few more named in HelperWalls.cpp.
//   Every other call fails with EPERM: open, creat, unlink, rename,
//   truncate, link, mkdir, chmod, chown, fork, clone (the helper starts
//   what threads it needs before), execve, setsid, socket, connect, ptrace,
//   a signal to another process, a shared mapping (a file open for writing
//   could be changed through one), ... A call of another architecture ends
//   the helper. What the filter cannot see is a path's name: a stat by
//   path (of its size and times, never its bytes) still answers. Sanitizer
//   builds let through a little more, for their checks (HelperWalls.cpp).
//
// Where the kernel has both, each holds the files on its own. Where it
// lacks Landlock (before 5.13, or switched off), the filter holds all of the
// above. Where it lacks seccomp filters, Landlock holds the files (and, as
// its ABI goes, TCP and signals), but the helper can still start a process
// (RLIMIT_NPROC stops it, except for root), leave its process group and
// write to what it holds open for writing (its pipes; the memory file that
// a stored picture comes in). Where it lacks both, only the room that
// HelperProgram makes holds. The helper runs in every case.
//
// Landlock holds a thread, not a process, on the kernels this runs on (the
// filter is put on every thread at once). A helper that has threads before
// the walls calls holdThisThread() on each of them before enter() on its
// last one.
class HelperWalls {
public:
    // Which walls go up; both, but for the tests that show what each holds
    // on a kernel without the other.
    enum class Raise { Both, LandlockOnly, SeccompOnly };
    // What went up.
    struct Held {
        int landlockAbi = 0;   // 0: this kernel has no Landlock
        bool landlock = false; // the calling thread is in a Landlock domain
        bool seccomp = false;  // every thread is held by the filter
    };

    explicit HelperWalls(Raise raise = Raise::Both);
    ~HelperWalls();
    HelperWalls(const HelperWalls&) = delete;
    HelperWalls& operator=(const HelperWalls&) = delete;

    // Puts the calling thread (one other than enter()'s) in the Landlock
    // domain; false where there is none to put it in.
    bool holdThisThread();
    // Puts the calling thread in the Landlock domain and every thread of the
    // helper behind the filter. Called once.
    Held enter();

private:
    Raise m_raise;
    int m_abi = 0;
    int m_ruleset = -1;
};

} // namespace sys
