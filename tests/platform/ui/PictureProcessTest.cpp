// The program's side of the picture helper: whatever the helper does, the
// program gets a picture it has checked, or a refusal, within the helper's
// time; and every format the program takes comes back as Qt decodes it.
#include "platform/ui/PictureProcess.h"
#include "platform/system/Stop.h"
#include "platform/ui/BoundedImageReader.h"
#include "support/HostileFiles.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

#include <unistd.h>

namespace {

using ui::BoundedImageReader;
using ui::PictureProcess;
using Failure = BoundedImageReader::Failure;

// A helper made of a shell script that does `body`, with the shell's own
// commands alone: a helper may start no process where the system holds it to
// that (not for root).
QString helper(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    return testenv::writeScript(dir.filePath(name), body);
}

// The shell's command that writes `count` zero bytes.
QByteArray zeros(int count) {
    return "printf '" + QByteArray("\\000").repeated(count) + "'";
}

TEST(PictureProcess, AHelperThatFailsInAnyWayIsARefusalWithinItsTime) {
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("picture")));
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    const QByteArray head = "printf 'velkora-picture 3\\n";
    // Told the size, the helper reads the one the program asks for.
    const QByteArray asked = head + "S 2 2\\n'; read w h; printf '";
    // The two that would go on end only at the read's limit: one waits for
    // ever, the other would work until its processor time runs out, which
    // leaves this mark.
    const QString outOfProcessorTime = dir.filePath(QStringLiteral("out-of-processor-time"));
    struct Case {
        const char* what;
        QByteArray body;
        Failure failure;
        // A picture too large is told with its size where the helper said it.
        QSize size = {};
    };
    const Case cases[] = {
        {"crashes", "kill -SEGV $$", Failure::NotAPicture},
        {"works past its processor time",
         "trap ': > " + outOfProcessorTime.toUtf8() + "' XCPU; while :; do :; done", Failure::TimedOut},
        {"waits past the wait", "exec sleep 100000", Failure::TimedOut},
        {"says something else", "printf 'hello\\n'", Failure::NotAPicture},
        {"speaks another version",
         "printf 'velkora-picture 2\\nS 2 2\\n'; read w h; printf 'P 1 1 4 4 0\\n'; " + zeros(4),
         Failure::NotAPicture},
        {"gives a picture it was not asked the size of", head + "P 1 1 4 4 0\\n'; " + zeros(4),
         Failure::NotAPicture},
        {"gives a picture larger than asked",
         head + "S 504 378\\n'; read w h; printf 'P 5000 6000 4 20000 0\\n'", Failure::NotAPicture},
        {"lays its rows out otherwise", asked + "P 2 2 4 7 0\\n'; " + zeros(14), Failure::NotAPicture},
        {"gives colours to a picture of no palette", asked + "P 1 1 4 4 1\\n'; " + zeros(8),
         Failure::NotAPicture},
        {"ends before its last row", asked + "P 2 2 4 8 0\\n'; " + zeros(15), Failure::NotAPicture},
        {"writes on after the picture", asked + "P 1 1 4 4 0\\n'; " + zeros(5), Failure::NotAPicture},
        {"fails after a whole picture", asked + "P 1 1 4 4 0\\n'; " + zeros(4) + "; exit 3",
         Failure::NotAPicture},
        {"refuses the picture", head + "R 3\\n'", Failure::TooLarge},
        {"refuses the picture naming its size", head + "R 3 8000 6000\\n'", Failure::TooLarge, {8000, 6000}},
        {"names a size with another refusal", head + "R 2 8000 6000\\n'", Failure::NotAPicture},
        // A decoder refused its memory goes on to crash, or says the picture
        // is damaged: either way the picture is too large for the helper.
        {"runs out of memory and crashes", asked + "M\\n'; kill -SEGV $$", Failure::TooLarge, {2, 2}},
        {"runs out of memory and calls it damaged", asked + "M\\nR 2\\n'", Failure::TooLarge, {2, 2}},
        {"runs out of memory and still decodes",
         asked + "M\\nP 1 1 4 4 0\\n'; " + zeros(4),
         Failure::TooLarge,
         {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        const auto read = PictureProcess::decode(picture.handle(), {},
                                                 helper(dir, QString::fromUtf8(c.what), c.body), 4000);
        // Ended at the read's limit, never before it, and not left to run
        // until its processor time ran out.
        if (c.failure == Failure::TimedOut) {
            EXPECT_GE(clock.elapsed(), 4000);
        }
        EXPECT_FALSE(QFile::exists(outOfProcessorTime));
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.number, c.failure == Failure::NotAPicture ? 481 : 0);
        EXPECT_EQ(read.picture.isNull(), c.failure != Failure::None);
        EXPECT_EQ(read.size, c.size);
    }

    // A helper that is not there is named.
    const auto missing =
        PictureProcess::decode(picture.handle(), {}, dir.filePath(QStringLiteral("velkora-picture")));
    EXPECT_EQ(BoundedImageReader::errorMessage(missing),
              "Ошибка 53, Не найдена программа velkora-picture, которая читает рисунки: она должна лежать в "
              "одной папке с программой.");

    // A picture is decoded at the size the caller gives for it, which goes
    // to the helper.
    BoundedImageReader::Options options;
    options.shownSize = [](const QSize& own) { return own / 5000; };
    const auto shown = PictureProcess::decode(
        picture.handle(), options,
        helper(dir, QStringLiteral("asks"),
               head + "S 20000 10000\\n'; read w h; printf \"P $w $h 4 $((w * 4)) 0\\n\"; i=0; "
                      "while [ $i -lt $((w * h * 4)) ]; do printf '\\000'; i=$((i + 1)); done"));
    ASSERT_EQ(shown.failure, Failure::None);
    EXPECT_EQ(shown.picture.size(), QSize(4, 2));
}

// Whether a process whose command line holds `text` is running.
bool running(const QString& text) {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}

// Whether `done` holds, asked until it does. The wait only keeps a test
// from hanging where it never holds: it is far longer than anything here
// takes.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QThread::msleep(5);
    return done();
}

// Whether every process whose command line holds `text` is gone. The helper
// is awaited, but what it started is killed without a wait: a shell's fork
// takes its SIGKILL when it next runs.
bool gone(const QString& text) {
    return waitFor([&text] { return !running(text); });
}

// Whether the thread `id` of this process waits (for a descriptor, a
// timeout, a lock), rather than runs.
bool waiting(pid_t id) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The state follows the name, which is in brackets.
    const QByteArray text = stat.readAll();
    const qsizetype name = text.lastIndexOf(')');
    return name >= 0 && text.mid(name + 2, 1) == "S";
}

// The program looks at the user's stop every twentieth of a second, and
// ending the helper then takes a few milliseconds: a read is ended at once
// by a stop if it ends within this of the press. That is eighty looks, and
// forty times what the two take on a machine busy on every core (under
// 100 ms there).
constexpr qint64 kAtOnceMilliseconds = 4000;

// The user, on a thread of their own, presses the stop of `request` once the
// helper has left the mark `reached` and the program waits on it in this
// thread, the one that made the user.
class UserPressesStop {
public:
    UserPressesStop(const QString& reached, const sys::Stop::Request& request) {
        m_clock.start();
        const pid_t reader = gettid();
        m_user = std::thread([this, reached, request, reader] {
            m_seen = waitFor([&reached] { return QFile::exists(reached); }) &&
                     waitFor([reader] { return waiting(reader); });
            m_pressedAt = m_clock.elapsed();
            request->store(true);
        });
    }
    ~UserPressesStop() {
        if (m_user.joinable())
            m_user.join();
    }
    UserPressesStop(const UserPressesStop&) = delete;
    UserPressesStop& operator=(const UserPressesStop&) = delete;

    // Called as the read ends: the milliseconds since the press.
    qint64 endedAfterThePress() {
        const qint64 endedAt = m_clock.elapsed();
        m_user.join();
        return endedAt - m_pressedAt;
    }
    // Whether the helper left its mark and the program was seen waiting.
    bool seen() const { return m_seen; }

private:
    QElapsedTimer m_clock;
    std::thread m_user;
    std::atomic<qint64> m_pressedAt = -1;
    std::atomic<bool> m_seen = false;
};

// The user's stop ends the helper at once, whatever it is doing, and every
// picture still to come under the same stop is left unread.
TEST(PictureProcess, AStopEndsTheHelperAtOnceAndThePicturesStillToCome) {
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("picture")));
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    // A decoding that would go on for as long as the machine lets it, and
    // says nothing once it is at work: only the stop can end the read.
    const QString working = dir.filePath(QStringLiteral("working"));
    const QString slow = helper(dir, QStringLiteral("slow"),
                                "printf 'velkora-picture 3\\nS 2 2\\n'; read w h; : > " + working.toUtf8() +
                                    "; while :; do sleep 1; done");
    const sys::Stop::Request request = sys::Stop::newRequest();
    const sys::Stop::Scope scope(request);
    // The user presses the stop once the helper is at work and the program waits on it.
    UserPressesStop user(working, request);
    const auto read = PictureProcess::decode(picture.handle(), {}, slow);
    const qint64 endedAfterThePress = user.endedAfterThePress();
    EXPECT_TRUE(user.seen());
    EXPECT_EQ(read.failure, Failure::Stopped);
    EXPECT_GE(endedAfterThePress, 0);
    EXPECT_LT(endedAfterThePress, kAtOnceMilliseconds);
    EXPECT_EQ(read.number, 0);
    EXPECT_TRUE(BoundedImageReader::errorMessage(read).isEmpty());
    EXPECT_TRUE(gone(slow));

    // No helper is started for the pictures still to come: a missing one
    // would be told.
    PictureProcess::setHelperPath(dir.filePath(QStringLiteral("missing")));
    const QString file = dir.filePath(QStringLiteral("next.jpg"));
    testenv::writeFile(file, "\xFF\xD8\xFF");
    EXPECT_EQ(BoundedImageReader::fromFile(file).failure, Failure::Stopped);
    EXPECT_EQ(BoundedImageReader::fromData(QByteArray("GIF89a", 6)).failure, Failure::Stopped);
    PictureProcess::setHelperPath({});
}

// A helper that has sent its whole answer has only to end. One that does not
// (a decoder taken over after its last row can hold it) still hears the
// user's stop, and is ended a few seconds later with its answer kept, as a
// slow machine might be slow to end it; after "M", nothing it says counts.
// Each helper here waits for ever once it has answered: only the program
// ends it.
TEST(PictureProcess, AHelperThatDoesNotEndAfterItsAnswerIsEndedItsAnswerKept) {
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("picture")));
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    const QByteArray asked = "printf 'velkora-picture 3\\nS 2 2\\n'; read w h; printf '";
    const QByteArray hangs = "; exec sleep 100000";
    struct Case {
        const char* what;
        QByteArray body;
        Failure failure;
        QSize size = {};
    };
    const Case cases[] = {
        {"sends a picture and hangs", asked + "P 2 1 4 8 0\\n'; " + zeros(8) + hangs, Failure::None, {2, 1}},
        {"refuses the picture and hangs", asked + "R 2\\n'" + hangs, Failure::NotAPicture},
        {"runs out of memory and hangs", asked + "M\\n'" + hangs, Failure::TooLarge, {2, 2}},
        {"runs out of memory, then sends a picture and hangs",
         asked + "M\\nP 2 1 4 8 0\\n'; " + zeros(8) + hangs,
         Failure::TooLarge,
         {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = helper(dir, QString::fromUtf8(c.what), c.body);
        QElapsedTimer clock;
        clock.start();
        const auto read = PictureProcess::decode(picture.handle(), {}, path);
        // A whole answer is kept once the grace has run out; after "M" there
        // is nothing to wait for.
        if (c.failure != Failure::TooLarge) {
            EXPECT_GE(clock.elapsed(), PictureProcess::kEndMilliseconds);
        }
        EXPECT_EQ(read.failure, c.failure);
        if (c.failure == Failure::None)
            EXPECT_EQ(read.picture.size(), c.size);
        else
            EXPECT_EQ(read.size, c.size);
        EXPECT_TRUE(gone(path));
    }

    // The user's stop pressed after the whole picture, before the grace is
    // over, ends the read at once: the picture is given up. The grace here
    // would never run out, so only the stop can end the read. The helper
    // sends its whole answer at once, and only then reads the size it was
    // asked for, which the program writes in the look that takes the last
    // row; after that the program waits only in the grace. So the stop is
    // pressed once the helper has read the size and the program waits.
    const QString answered = dir.filePath(QStringLiteral("answered"));
    const QString path =
        helper(dir, QStringLiteral("hangs"),
               "printf 'velkora-picture 3\\nS 2 2\\nP 2 1 4 8 0\\n" + QByteArray("\\000").repeated(8) +
                   "'; read w h; : > " + answered.toUtf8() + hangs);
    PictureProcess::setEndMilliseconds(std::numeric_limits<int>::max());
    const auto ownGrace = qScopeGuard([] { PictureProcess::setEndMilliseconds(0); });
    const sys::Stop::Request request = sys::Stop::newRequest();
    const sys::Stop::Scope scope(request);
    UserPressesStop user(answered, request);
    const auto read = PictureProcess::decode(picture.handle(), {}, path);
    const qint64 endedAfterThePress = user.endedAfterThePress();
    EXPECT_TRUE(user.seen());
    EXPECT_EQ(read.failure, Failure::Stopped);
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_GE(endedAfterThePress, 0);
    EXPECT_LT(endedAfterThePress, kAtOnceMilliseconds);
    EXPECT_TRUE(gone(path));
}

// The memory the program holds now (its resident set), in bytes.
qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// A helper that writes after its whole answer (what a decoder taken over by
// a crafted file can do) is refused at its first byte and ended, and the
// program keeps nothing of what it wrote: not after the grace it would have
// to end in, not with the memory a helper writing without end would fill.
TEST(PictureProcess, AHelperThatWritesOnAfterItsAnswerIsRefusedAtItsFirstByte) {
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("picture")));
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    const QByteArray answer =
        "printf 'velkora-picture 3\\nS 2 2\\n'; read w h; printf 'P 2 1 4 8 0\\n'; " + zeros(8);
    // 64 KB of text, made with the shell's own commands.
    const QByteArray text = "s=0123456789abcdef; i=0; while [ $i -lt 12 ]; do s=$s$s; i=$((i + 1)); done; ";
    // A mark for each 64 KB written after the answer.
    const qint64 chunk = 64 << 10;
    const QString marks = dir.filePath(QStringLiteral("written"));
    ASSERT_TRUE(QDir().mkpath(marks));
    struct Case {
        const char* what;
        QByteArray body;
        // The grace is the program's own for the helper that writes without
        // end, so that a program that took in what it writes would stop at
        // the grace's end, its marks and the program's memory telling it.
        // For the others the grace never runs out: only the refusal (or the
        // helper's own end) can end the read.
        bool ownGrace;
    };
    const Case cases[] = {
        {"writes without end",
         answer + "; " + text + "n=0; while :; do printf %s \"$s\"; n=$((n + 1)); : > " + marks.toUtf8() +
             "/$n; done",
         true},
        {"writes on and hangs", answer + "; " + text + "printf %s \"$s\"; exec sleep 100000", false},
        {"works a while, writes a byte and ends",
         answer + "; i=0; while [ $i -lt 20000 ]; do i=$((i + 1)); done; printf x; exit 0", false},
    };
    // What the helper's output pipe holds before the helper has to wait:
    // sixteen pages, unless its reader makes it larger, which the program
    // does not.
    const qint64 pipeHolds = 16 * sysconf(_SC_PAGESIZE);
    const auto ownGrace = qScopeGuard([] { PictureProcess::setEndMilliseconds(0); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureProcess::setEndMilliseconds(c.ownGrace ? 0 : std::numeric_limits<int>::max());
        const QString path = helper(dir, QString::fromUtf8(c.what), c.body);
        // What the program holds is looked at while it reads.
        const qint64 before = residentBytes();
        std::atomic<qint64> most = before;
        std::atomic<bool> reading = true;
        std::thread watch([&] {
            while (reading) {
                most = std::max(most.load(), residentBytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const auto read = PictureProcess::decode(picture.handle(), {}, path);
        reading = false;
        watch.join();
        EXPECT_EQ(read.failure, Failure::NotAPicture);
        EXPECT_TRUE(read.picture.isNull());
        EXPECT_LT(most - before, 16LL << 20);
        // The program takes in at most one pipe's worth after the answer,
        // the pipe fills again before the helper is ended, and another 64 KB
        // may be on its way: a program that took in all it writes until the
        // grace ran out would have let it write hundreds of megabytes.
        EXPECT_LE(QDir(marks).entryList(QDir::Files).size() * chunk, 2 * pipeHolds + chunk);
        EXPECT_TRUE(gone(path));
    }
}

QByteArray written(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

TEST(PictureProcess, EveryFormatTheProgramTakesComesBackAsQtDecodesIt) {
    QImage sample(23, 17, QImage::Format_ARGB32);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            sample.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256, 128 + x * 5));
    const QByteArray gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
        "D\x01\x00;",
        43);
    struct Case {
        const char* what;
        QByteArray bytes;
        // Read by the program's own TIFF reader, as at every size: Qt's
        // colours, at 32 bits a pixel.
        bool asColours = false;
    };
    const Case cases[] = {
        {"bitmap", written(sample.convertToFormat(QImage::Format_RGB32), "BMP")},
        {"black and white bitmap", written(sample.convertToFormat(QImage::Format_Mono), "BMP")},
        {"bitmap with a palette", written(sample.convertToFormat(QImage::Format_Indexed8), "BMP")},
        {"PNG with transparency", written(sample, "PNG")},
        {"PNG with a palette", written(sample.convertToFormat(QImage::Format_Indexed8), "PNG")},
        {"16-bit PNG", written(sample.convertToFormat(QImage::Format_RGBA64), "PNG")},
        {"grey PNG", written(sample.convertToFormat(QImage::Format_Grayscale8), "PNG")},
        {"JPEG", written(sample.convertToFormat(QImage::Format_RGB32), "JPEG")},
        {"progressive JPEG", written(sample.convertToFormat(QImage::Format_RGB32), "JPEG", true)},
        {"grey JPEG", written(sample.convertToFormat(QImage::Format_Grayscale8), "JPEG")},
        {"TIFF", written(sample, "TIFF")},
        {"black and white TIFF", written(sample.convertToFormat(QImage::Format_Mono), "TIFF"), true},
        {"GIF", gif},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage qt = c.asColours ? QImage::fromData(c.bytes).convertToFormat(QImage::Format_RGB32)
                                      : QImage::fromData(c.bytes);
        ASSERT_FALSE(qt.isNull());
        const QString path = dir.filePath(QString::fromUtf8(c.what));
        testenv::writeFile(path, c.bytes);
        for (const auto& read : {BoundedImageReader::fromFile(path), BoundedImageReader::fromData(c.bytes)}) {
            ASSERT_EQ(read.failure, Failure::None);
            EXPECT_EQ(read.picture.format(), qt.format());
            EXPECT_EQ(read.picture.colorTable(), qt.colorTable());
            EXPECT_EQ(read.picture, qt);
        }
    }
}

// Formats Qt could read but the program does not take are no pictures, so
// their decoders never see what comes from outside.
TEST(PictureProcess, OnlyBmpGifJpegPngAndTiffArePictures) {
    QImage sample(8, 8, QImage::Format_RGB32);
    sample.fill(Qt::darkCyan);
    QTemporaryDir dir;
    for (const char* format : {"PPM", "XPM", "XBM", "WEBP", "ICO"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = written(sample, format);
        ASSERT_FALSE(QImage::fromData(bytes).isNull());
        const QString path = dir.filePath(QString::fromLatin1(format));
        testenv::writeFile(path, bytes);
        EXPECT_EQ(BoundedImageReader::fromFile(path).failure, Failure::NotAPicture);
        EXPECT_EQ(BoundedImageReader::fromData(bytes).failure, Failure::NotAPicture);
    }
}

// What another program puts on the clipboard reaches a decoder only as a
// stored value's bytes do, through the check and the helper; what this
// program copied comes back as it went.
TEST(BoundedImageReader, ThePictureOnTheClipboardIsReadAsAStoredOne) {
    QImage sample(50, 20, QImage::Format_RGB32);
    sample.fill(Qt::darkGreen);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto offered = [](const QString& format, const QByteArray& bytes) {
        auto* data = new QMimeData;
        data->setData(format, bytes);
        return data;
    };
    struct Case {
        const char* what;
        std::function<void()> copy;
        Failure failure;
        QSize size;
    };
    const Case cases[] = {
        {"text only", [&] { clipboard->setText(QStringLiteral("Иванова")); }, Failure::None, QSize(0, 0)},
        {"copied by this program", [&] { clipboard->setImage(sample); }, Failure::None, QSize(50, 20)},
        {"a PNG of another program",
         [&] { clipboard->setMimeData(offered(QStringLiteral("image/png"), written(sample, "PNG"))); },
         Failure::None, QSize(50, 20)},
        {"a JPEG offered as a PNG",
         [&] { clipboard->setMimeData(offered(QStringLiteral("image/png"), written(sample, "JPEG"))); },
         Failure::None, QSize(50, 20)},
        // libpng would allocate the 2 GB its text chunk declares.
        {"a PNG of a 2 GB text",
         [&] { clipboard->setMimeData(offered(QStringLiteral("image/png"), testenv::pngWithHugeText())); },
         Failure::NotAPicture, QSize(0, 0)},
        // The decoder reports a pixel format it never set.
        {"a JPEG of two frames",
         [&] { clipboard->setMimeData(offered(QStringLiteral("image/jpeg"), testenv::jpegWithTwoFrames())); },
         Failure::NotAPicture, QSize(0, 0)},
        // Drawing programs offer their drawing first, then its picture.
        {"SVG offered before PNG",
         [&] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/svg+xml"), "<svg xmlns='http://www.w3.org/2000/svg'/>");
             data->setData(QStringLiteral("image/png"), written(sample, "PNG"));
             clipboard->setMimeData(data);
         },
         Failure::None, QSize(50, 20)},
        // A format that fails gives way to the next the program reads.
        {"a damaged PNG and a JPEG",
         [&] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/png"), written(sample, "PNG").left(60));
             data->setData(QStringLiteral("image/jpeg"), written(sample, "JPEG"));
             clipboard->setMimeData(data);
         },
         Failure::None, QSize(50, 20)},
        {"a picture of PPM",
         [&] {
             clipboard->setMimeData(
                 offered(QStringLiteral("image/x-portable-pixmap"), written(sample, "PPM")));
         },
         Failure::NotAPicture, QSize(0, 0)},
    };
    // Nothing waits for the grace: the helper ends of itself after its
    // answer, and a read that waited for it would never end.
    PictureProcess::setEndMilliseconds(std::numeric_limits<int>::max());
    const auto ownGrace = qScopeGuard([] { PictureProcess::setEndMilliseconds(0); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.copy();
        const BoundedImageReader::Result read = BoundedImageReader::fromClipboard();
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.picture.size(), c.size);
    }
    clipboard->clear();
}

// A TIFF in Motorola's order whose first directory gives its width as a
// SHORT and its length as a LONG, the two ways a writer may.
QByteArray motorolaTiff(quint16 width, quint32 length) {
    QByteArray bytes("MM\0*\0\0\0\x08\0\x02", 10);
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = size - 1; i >= 0; --i)
            bytes.append(static_cast<char>(value >> (8 * i)));
    };
    // Tag, type, count and value, the SHORT at the start of its four bytes.
    for (const quint32 field : {256U, 3U})
        put(field, 2);
    put(1, 4);
    put(width, 2);
    put(0, 2);
    for (const quint32 field : {257U, 4U})
        put(field, 2);
    put(1, 4);
    put(length, 4);
    put(0, 4); // no further directory
    return bytes;
}

// The size a helper tells of a picture too large is its word only: the
// message shows it where it is no larger than the file's header says (as
// it may stand turned), and leaves it out otherwise.
TEST(BoundedImageReader, APictureTooLargeIsToldNoLargerThanItsHeaderSays) {
    QImage sample(20, 10, QImage::Format_RGB32);
    sample.fill(Qt::darkCyan);
    // A GIF of 30 × 40 on its screen.
    QByteArray gif("GIF89a\x1e\x00\x28\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,"
                   "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                   "D\x01\x00;",
                   35);
    struct Picture {
        const char* name;
        QByteArray bytes;
        QSize declared;
    };
    const Picture pictures[] = {
        {"wide.png", written(sample, "PNG"), {20, 10}},
        {"wide.jpg", written(sample, "JPEG"), {20, 10}},
        {"wide.bmp", written(sample.convertToFormat(QImage::Format_Indexed8), "BMP"), {20, 10}},
        {"wide.tif", written(sample, "TIFF"), {20, 10}},
        {"scan.tif", motorolaTiff(300, 200), {300, 200}},
        {"tall.gif", gif, {30, 40}},
        {"notes.txt", "hello", {}},
    };
    QTemporaryDir dir;
    const QByteArray head = "printf 'velkora-picture 3\\n";
    for (const Picture& p : pictures) {
        const QString path = dir.filePath(QString::fromLatin1(p.name));
        testenv::writeFile(path, p.bytes);
        // A file of no picture has no header to hold the helper to.
        const QSize d = p.declared.isValid() ? p.declared : QSize(20, 10);
        struct Claim {
            const char* what;
            QSize claimed;
            // Told as the picture's size before "M", else with "R 3".
            bool beforeMemoryRanOut;
            bool shown;
        };
        const Claim claims[] = {
            {"its size", d, false, true},
            {"its size turned", d.transposed(), false, true},
            {"a pixel wider", d + QSize(1, 0), false, false},
            {"a camera's size", QSize(8000, 6000), false, false},
            {"its size turned, then out of memory", d.transposed(), true, true},
            {"a camera's size, then out of memory", QSize(8000, 6000), true, false},
        };
        for (const Claim& c : claims) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.what);
            const QByteArray size =
                QByteArray::number(c.claimed.width()) + ' ' + QByteArray::number(c.claimed.height());
            PictureProcess::setHelperPath(helper(dir, QString::fromUtf8(c.what),
                                                 c.beforeMemoryRanOut
                                                     ? head + "S " + size + "\\n'; read w h; printf 'M\\n'"
                                                     : head + "R 3 " + size + "\\n'"));
            const QSize shown = c.shown && p.declared.isValid() ? c.claimed : QSize();
            const auto fromFile = BoundedImageReader::fromFile(path);
            EXPECT_EQ(fromFile.failure, Failure::TooLarge);
            EXPECT_EQ(fromFile.size, shown);
            EXPECT_EQ(BoundedImageReader::errorMessage(fromFile),
                      BoundedImageReader::tooLargeMessage(QStringLiteral("Рисунок «%1»").arg(p.name), shown));
            // A stored value goes to the helper as a file's bytes do, once
            // it is seen to be a picture.
            if (p.declared.isValid()) {
                const auto fromData = BoundedImageReader::fromData(p.bytes);
                EXPECT_EQ(fromData.failure, Failure::TooLarge);
                EXPECT_EQ(fromData.size, shown);
            }
        }
    }
    PictureProcess::setHelperPath({});

    EXPECT_EQ(BoundedImageReader::tooLargeMessage(QStringLiteral("Рисунок «wide.png»"), {20, 10}),
              "Рисунок «wide.png» слишком велик (20 × 10 пикселей): программе не хватает памяти, чтобы его "
              "прочитать. Уменьшите рисунок в графическом редакторе и загрузите его ещё раз.");
    EXPECT_EQ(BoundedImageReader::tooLargeMessage(QStringLiteral("Рисунок «wide.png»"), {}),
              "Рисунок «wide.png» слишком велик: программе не хватает памяти, чтобы его прочитать. Уменьшите "
              "рисунок в графическом редакторе и загрузите его ещё раз.");
}

} // namespace
