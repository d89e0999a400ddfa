// velkora-picture: decodes one picture for the program and writes its pixels
// to standard output (platform/ui/PictureProtocol.h).
//
// The decoders of the picture formats (libjpeg, libpng, libtiff, Qt's own)
// have crashed, read past their buffers and run for minutes on crafted
// files. The program therefore decodes a picture it has not made itself in
// this helper, started afresh for each picture under limits of time and
// memory: whatever a file does to a decoder ends with this short-lived
// process, and the program takes back only pixels it checks. Before it reads
// a byte of the picture, the helper puts itself behind walls
// (platform/system/HelperWalls.h): a decoder taken over by a crafted picture
// can open, change or start nothing.

#include "platform/system/HelperWalls.h"
#include "platform/system/SanitizedBuild.h"
#include "platform/ui/PictureCheck.h"
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/PictureProtocol.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace ui::picture;

// Whether an allocation has been refused (the helper's limit of memory),
// and whether the program is yet to be told: after the header, before the
// picture's rows.
std::atomic<bool> shortOfMemory{false};
std::atomic<bool> tellShortOfMemory{false};

// Called by the allocation functions below, which a sanitizer build does without.
#ifndef VELKORA_SANITIZED
void refusedAllocation() {
    shortOfMemory = true;
    if (tellShortOfMemory.exchange(false)) {
        const ssize_t wrote = ::write(STDOUT_FILENO, "M\n", 2);
        (void)wrote;
    }
}
#endif

} // namespace

#ifndef VELKORA_SANITIZED
// Every allocation of the helper and of the decoders' libraries goes through
// these: a refused one is told to the program at once (a decoder may go on to
// crash on it), so that a picture too large for the helper's memory is said
// to be so, never that it is no picture. Sanitizer builds keep their own.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
    void* block = __libc_malloc(size);
    if (!block && size)
        refusedAllocation();
    return block;
}

void* calloc(size_t count, size_t size) noexcept {
    void* block = __libc_calloc(count, size);
    if (!block && count && size)
        refusedAllocation();
    return block;
}

void* realloc(void* was, size_t size) noexcept {
    void* block = __libc_realloc(was, size);
    if (!block && size)
        refusedAllocation();
    return block;
}

void* memalign(size_t alignment, size_t size) noexcept {
    void* block = __libc_memalign(alignment, size);
    if (!block && size)
        refusedAllocation();
    return block;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = memalign(alignment, size);
    if (!block && size)
        return ENOMEM;
    *out = block;
    return 0;
}
}
#endif

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The size the program wants a picture of `own` size decoded at.
QSize askShownSize(const QSize& own) {
    std::printf("S %d %d\n", own.width(), own.height());
    std::fflush(stdout);
    int width = 0;
    int height = 0;
    if (std::scanf("%d %d", &width, &height) != 2)
        std::exit(1);
    return {width, height};
}

// What a picture's decoding may hold: the helper's limit of data as the
// program set it, less what the helper holds itself. Read before the walls,
// which let no limit be asked.
qint64 decodingMemory() {
    rlimit data{};
    const qint64 limit = getrlimit(RLIMIT_DATA, &data) == 0 && data.rlim_cur != RLIM_INFINITY
                             ? static_cast<qint64>(data.rlim_cur)
                             : kMostMemory;
    return std::max<qint64>(0, limit - kOwnMemory);
}

// Decodes the picture on `in` and writes the answer; the exit code.
int answer(QFile& in, const ui::BoundedImageReader::Options& options, qint64 memory) {
    std::printf("%s\n", kHeader);
    if (std::fflush(stdout) != 0)
        return 1;
    tellShortOfMemory = true;
    // The decoders' own check of what they allocate stands aside for the
    // decoder's reckoning, which counts all they hold.
    QImageReader::setAllocationLimit(static_cast<int>(memory >> 20) + 1);
    const ui::PictureDecoder::Result read = ui::PictureDecoder::decode(in, options, memory);
    tellShortOfMemory = false;
    if (read.failure != ui::BoundedImageReader::Failure::None) {
        // A decoder refused its memory says it is no picture.
        const auto failure = shortOfMemory && read.failure == ui::BoundedImageReader::Failure::NotAPicture
                                 ? ui::BoundedImageReader::Failure::TooLarge
                                 : read.failure;
        if (failure == ui::BoundedImageReader::Failure::TooLarge && read.size.isValid() &&
            !read.size.isEmpty())
            std::printf("R 3 %d %d\n", read.size.width(), read.size.height());
        else
            std::printf("R %d\n", static_cast<int>(failure));
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const QImage& picture = read.picture;
    std::printf("P %d %d %d %lld %d\n", picture.width(), picture.height(), static_cast<int>(picture.format()),
                static_cast<long long>(picture.bytesPerLine()), static_cast<int>(picture.colorCount()));
    for (const QRgb colour : picture.colorTable()) {
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(colour), static_cast<unsigned char>(colour >> 8),
            static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 24)};
        std::fwrite(bytes, 1, 4, stdout);
    }
    std::fwrite(picture.constBits(), 1, static_cast<size_t>(picture.sizeInBytes()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The format plugins of the pictures the decoder reads, and the libraries
// they link (libjpeg, libtiff and theirs), are loaded now: behind the walls
// no file can be opened. (Qt tries its other plugins only on bytes that the
// plugin of their own format refuses, which are no picture the program takes.)
void loadTheFormats() {
    using Kind = ui::PictureCheck::Kind;
    for (const Kind kind : {Kind::Bmp, Kind::Gif, Kind::Jpeg, Kind::Png, Kind::Tiff}) {
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader reader(&nothing, ui::PictureCheck::formatName(kind));
        reader.setAutoDetectImageFormat(false); // that format's plugin alone
        reader.canRead();
    }
}

} // namespace

int main(int argc, char** argv) {
    // The decoders' complaints about damaged data are no one's business.
    qInstallMessageHandler(quiet);
    QCoreApplication app(argc, argv); // where the picture format plugins are
    if (argc < 2)
        return 1;
    QFile in;
    if (!in.open(std::atoi(argv[argc - 1]), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !in.seek(0))
        return 1;
    ui::BoundedImageReader::Options options;
    options.autoTransform = argc > 2 && std::strcmp(argv[1], kTurn) == 0;
    options.shownSize = askShownSize;
    // The pixels go through the pipe in pieces of a megabyte, not 64 KB.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    loadTheFormats();
    const qint64 memory = decodingMemory();

    // Qt's picture code shares out the scaling and conversion of a large
    // picture among the threads of its pool and waits for them; run on the
    // pool's own thread, it does that work itself. So the one thread is
    // started first, and only then, before a byte of the picture is read,
    // do both threads go behind the walls (Landlock holds each thread on its
    // own): a decoder taken over by a crafted picture can start nothing.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    sys::HelperWalls walls;
    QSemaphore pooled;
    QSemaphore held;
    int code = 1;
    pool->start([&] {
        walls.holdThisThread();
        pooled.release();
        held.acquire();
        code = answer(in, options, memory);
    });
    pooled.acquire();
    walls.enter();
    held.release();
    pool->waitForDone();
    return code;
}
