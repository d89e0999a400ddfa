#include "platform/ui/ScaledPngReader.h"
#include "platform/ui/BoundedImageReader.h"
#include "support/HostileFiles.h"
#include "support/PhonePictures.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace {

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

QImage scaledRead(const QByteArray& png, QSize size) {
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    return ui::ScaledPngReader::read(buffer, size);
}

QImage sample(int width, int height) {
    return testenv::phone::gradients(width, height);
}

// The same picture interlaced (Adam7), as 8-bit RGB.
QByteArray interlaced(const QImage& image) {
    static constexpr int x0[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int y0[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray rows;
    for (int pass = 0; pass < 7; ++pass) {
        if (x0[pass] >= image.width())
            continue;
        for (int y = y0[pass]; y < image.height(); y += dy[pass]) {
            rows += '\0';
            for (int x = x0[pass]; x < image.width(); x += dx[pass]) {
                const QRgb p = image.pixel(x, y);
                rows += char(qRed(p));
                rows += char(qGreen(p));
                rows += char(qBlue(p));
            }
        }
    }
    return testenv::png(image.width(), image.height(), 8, 2, true, rows);
}

// Each pixel of the smaller picture is the mean of its block of the whole one
// (the colours weighed by their alpha).
QRgb blockMean(const QImage& whole, QSize size, int tx, int ty) {
    const int xa = tx * whole.width() / size.width(), xb = (tx + 1) * whole.width() / size.width();
    const int ya = ty * whole.height() / size.height(), yb = (ty + 1) * whole.height() / size.height();
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            const QRgb p = whole.pixel(x, y);
            r += qRed(p) * qAlpha(p);
            g += qGreen(p) * qAlpha(p);
            b += qBlue(p) * qAlpha(p);
            a += qAlpha(p);
        }
    const double n = double(xb - xa) * (yb - ya);
    return a == 0 ? qRgba(0, 0, 0, 0) : qRgba(qRound(r / a), qRound(g / a), qRound(b / a), qRound(a / n));
}

// Every kind of PNG is decoded smaller as the mean of the pixels each pixel
// of the result stands for: grey, 16-bit, one bit, palette, colour, alpha,
// interlaced.
TEST(ScaledPngReader, GivesTheMeanOfEachBlockForEveryKindOfPng) {
    const QImage picture = sample(61, 47);
    struct Case {
        const char* kind;
        QByteArray png;
        QImage::Format format;
    };
    const Case cases[] = {
        {"grey", pngOf(picture.convertToFormat(QImage::Format_Grayscale8)), QImage::Format_Grayscale8},
        {"grey, 16 bits", pngOf(picture.convertToFormat(QImage::Format_Grayscale16)),
         QImage::Format_Grayscale8},
        {"one bit", pngOf(picture.convertToFormat(QImage::Format_Mono)), QImage::Format_RGB32},
        {"palette",
         pngOf(picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8)),
         QImage::Format_RGB32},
        {"palette with transparency", pngOf(picture.convertToFormat(QImage::Format_Indexed8)),
         QImage::Format_ARGB32},
        {"colour", pngOf(picture.convertToFormat(QImage::Format_RGB32)), QImage::Format_RGB32},
        {"alpha", pngOf(picture), QImage::Format_ARGB32},
        {"colour and alpha, 16 bits", pngOf(picture.convertToFormat(QImage::Format_RGBA64)),
         QImage::Format_ARGB32},
        {"interlaced", interlaced(picture), QImage::Format_RGB32},
    };
    for (const QSize size : {QSize(13, 9), QSize(61, 47), QSize(1, 1)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2x%3").arg(c.kind).arg(size.width()).arg(size.height()).toStdString());
            const QImage whole = QImage::fromData(c.png).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(whole.isNull());
            const QImage read = scaledRead(c.png, size);
            ASSERT_EQ(read.size(), size);
            EXPECT_EQ(read.format(), c.format);
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb want = blockMean(whole, size, x, y);
                    const QRgb got = read.pixel(x, y);
                    worst = std::max(
                        {worst, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                         std::abs(qBlue(got) - qBlue(want)), std::abs(qAlpha(got) - qAlpha(want))});
                }
            EXPECT_LE(worst, 1);
        }
    }
}

// A PNG's bytes that count what a reader takes of them.
class CountedBytes : public QBuffer {
public:
    explicit CountedBytes(const QByteArray& bytes) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
    // The bytes handed out, and the reads that asked for more than was left.
    qint64 taken = 0;
    int shortReads = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = QBuffer::readData(data, maxSize);
        taken += std::max<qint64>(0, got);
        shortReads += got < maxSize ? 1 : 0;
        return got;
    }
};

// The processor time of the calling thread, in milliseconds: what a machine's
// other work does not add to.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// What is no PNG, ends early or claims more than any camera makes gives no
// picture, at once: the reader takes no byte past the one that tells it (the
// signature, the chunk that fails, the header of a picture too large) and
// asks for none after its bytes ran out; nor does it work on at the size a
// picture claims (the bomb claims 158 megapixels in 277 bytes).
TEST(ScaledPngReader, RefusesWhatIsDamagedOrClaimsTooMuch) {
    const QByteArray whole = pngOf(sample(40, 30));
    QByteArray crc = whole;
    const qsizetype data = crc.indexOf("IDAT") + 10;
    crc[data] = char(crc[data] ^ 0x55); // the image data no longer matches its checksum
    const QByteArray bomb = testenv::pngBomb();
    const QByteArray huge = testenv::png(30000, 10000, 8, 0, false, QByteArray(30001, '\0'));
    const qsizetype end = 12; // the closing chunk, IEND
    struct Case {
        const char* what;
        QByteArray bytes;
        // The most of it the reader may take: nothing after the chunk that
        // fails; of a picture too large, nothing past its header and the
        // length and type of its image data.
        qint64 mostTaken;
    };
    const Case cases[] = {
        {"ends early", whole.left(whole.size() - 30), whole.size() - 30},
        {"fails its checksum", crc, crc.size() - end},
        {"no picture at all", "no picture at all", 8},
        {"a bomb", bomb, bomb.size()},
        {"too many pixels", huge, huge.indexOf("IDAT") + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedBytes device(c.bytes);
        const double before = threadMilliseconds();
        EXPECT_TRUE(ui::ScaledPngReader::read(device, QSize(10, 10)).isNull());
        // A millisecond here; holding the bomb at its own size takes seconds.
        EXPECT_LT(threadMilliseconds() - before, 100);
        EXPECT_LE(device.taken, c.mostTaken);
        EXPECT_LE(device.shortReads, 1);
    }
    // The decoder refuses the last two before decoding them, as too large or no picture.
    EXPECT_EQ(ui::BoundedImageReader::fromData(huge).failure, ui::BoundedImageReader::Failure::TooLarge);
    EXPECT_EQ(ui::BoundedImageReader::fromData(bomb).failure, ui::BoundedImageReader::Failure::NotAPicture);
}

} // namespace
