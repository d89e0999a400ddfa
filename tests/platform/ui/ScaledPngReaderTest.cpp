#include "platform/ui/ScaledPngReader.h"
#include "platform/ui/BoundedImageReader.h"
#include "support/HostileFiles.h"
#include "support/PhonePictures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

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

// What is no PNG, ends early or claims more than any camera makes gives no
// picture, at once.
TEST(ScaledPngReader, RefusesWhatIsDamagedOrClaimsTooMuch) {
    const QByteArray whole = pngOf(sample(40, 30));
    QByteArray crc = whole;
    const qsizetype data = crc.indexOf("IDAT") + 10;
    crc[data] = char(crc[data] ^ 0x55); // the image data no longer matches its checksum
    const QByteArray bomb = testenv::pngBomb();
    const QByteArray huge = testenv::png(30000, 10000, 8, 0, false, QByteArray(30001, '\0'));
    for (const QByteArray& bytes :
         {whole.left(whole.size() - 30), crc, QByteArray("no picture at all"), bomb, huge}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(scaledRead(bytes, QSize(10, 10)).isNull());
        EXPECT_LT(clock.elapsed(), 500);
    }
    // The decoder refuses the last two before decoding them, as too large or no picture.
    EXPECT_EQ(ui::BoundedImageReader::fromData(huge).failure, ui::BoundedImageReader::Failure::TooLarge);
    EXPECT_EQ(ui::BoundedImageReader::fromData(bomb).failure, ui::BoundedImageReader::Failure::NotAPicture);
}

} // namespace
