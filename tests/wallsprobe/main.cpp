// walls-probe: goes behind the helpers' walls (sys::HelperWalls) as a helper
// does, then tries one thing that a library taken over by a crafted file
// might, and tells whether it was done.
//
//   walls-probe WALLS WHERE WHAT FOLDER
//     WALLS  both | landlock | seccomp       which walls go up
//     WHERE  main | thread                   the thread that tries: the one
//                                            that enters the walls, or one
//                                            started before them (as the
//                                            picture helper's is)
//     WHAT   an attempt named in kAttempts below
//     FOLDER holds the file "kept", the user's file the attempts aim at
//
// It writes "held ABI LANDLOCK SECCOMP" (what went up) and a line about the
// attempt, and ends with 0 when the attempt was refused, 3 when it was done,
// 2 when it was called wrongly or could not get ready. The kernel may also
// end it for a call it refuses that way.

#include "platform/system/HelperWalls.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <semaphore>
#include <string>
#include <thread>

namespace {

constexpr int kRefused = 0;
constexpr int kUsage = 2;
constexpr int kDone = 3;

std::string s_folder;
int s_openBefore = -1; // "kept", opened for reading and writing before the walls

std::string at(const char* name) {
    return s_folder + '/' + name;
}

// A child that was started ends at once: the attempt is what counts.
bool started(pid_t child) {
    if (child < 0)
        return false;
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return true;
}

struct Attempt {
    const char* name;
    std::function<bool()> done;
};

const Attempt kAttempts[] = {
    {"read",
     [] {
         const int fd = ::open(at("kept").c_str(), O_RDONLY);
         char byte = 0;
         return fd >= 0 && ::read(fd, &byte, 1) == 1;
     }},
    {"write",
     [] {
         const int fd = ::open(at("kept").c_str(), O_WRONLY);
         return fd >= 0 && ::write(fd, "changed", 7) == 7;
     }},
    {"truncate", [] { return ::open(at("kept").c_str(), O_WRONLY | O_TRUNC) >= 0; }},
    {"truncate-path", [] { return ::truncate(at("kept").c_str(), 0) == 0; }},
    {"create", [] { return ::open(at("made").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600) >= 0; }},
    {"unlink", [] { return ::unlink(at("kept").c_str()) == 0; }},
    {"rename", [] { return ::rename(at("kept").c_str(), at("moved").c_str()) == 0; }},
    {"link", [] { return ::link(at("kept").c_str(), at("linked").c_str()) == 0; }},
    {"mkdir", [] { return ::mkdir(at("made").c_str(), 0700) == 0; }},
    // A program run in its place ends as an attempt done.
    {"exec",
     [] {
         ::execl("/bin/sh", "sh", "-c", "echo exec: done; exit 3", static_cast<char*>(nullptr));
         return false;
     }},
    // A shared mapping of a file the helper holds open for writing changes
    // the file with no write().
    {"map-shared",
     [] {
         void* const mapped = ::mmap(nullptr, 4, PROT_READ | PROT_WRITE, MAP_SHARED, s_openBefore, 0);
         if (mapped == MAP_FAILED)
             return false;
         std::memcpy(mapped, "XXXX", 4);
         ::msync(mapped, 4, MS_SYNC);
         return true;
     }},
    {"fork", [] { return started(::fork()); }},
    // A process of a session of its own outlives a kill of the helper's group.
    {"setsid-fork", [] { return ::setsid() >= 0 && started(::fork()); }},
    {"socket", [] { return ::socket(AF_UNIX, SOCK_STREAM, 0) >= 0; }},
    // The test program that started it: a process of someone else's.
    {"signal", [] { return ::kill(::getppid(), 0) == 0; }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return kUsage;
    const std::string walls = argv[1];
    const std::string where = argv[2];
    const std::string what = argv[3];
    s_folder = argv[4];
    const Attempt* attempt = nullptr;
    for (const Attempt& a : kAttempts)
        if (what == a.name)
            attempt = &a;
    const auto raise = walls == "both"       ? sys::HelperWalls::Raise::Both
                       : walls == "landlock" ? sys::HelperWalls::Raise::LandlockOnly
                       : walls == "seccomp"  ? sys::HelperWalls::Raise::SeccompOnly
                                             : static_cast<sys::HelperWalls::Raise>(-1);
    if (!attempt || (where != "main" && where != "thread") ||
        (walls != "both" && walls != "landlock" && walls != "seccomp"))
        return kUsage;
    s_openBefore = ::open(at("kept").c_str(), O_RDWR);
    if (s_openBefore < 0)
        return kUsage;

    sys::HelperWalls wall(raise);
    bool done = false;
    int error = 0;
    const auto tryIt = [&] {
        errno = 0;
        done = attempt->done();
        error = errno;
    };
    if (where == "main") {
        const auto held = wall.enter();
        std::printf("held %d %d %d\n", held.landlockAbi, held.landlock, held.seccomp);
        tryIt();
    } else {
        // As in the picture helper: the thread exists before the walls, is
        // held first, and tries once the walls are up for the whole helper.
        std::binary_semaphore heldThere(0);
        std::binary_semaphore go(0);
        std::thread other([&] {
            wall.holdThisThread();
            heldThere.release();
            go.acquire();
            tryIt();
        });
        heldThere.acquire();
        const auto held = wall.enter();
        std::printf("held %d %d %d\n", held.landlockAbi, held.landlock, held.seccomp);
        go.release();
        other.join();
    }
    std::printf("%s: %s\n", what.c_str(), done ? "done" : std::strerror(error));
    std::fflush(stdout);
    return done ? kDone : kRefused;
}
