// What a decoding will hold is reckoned before it starts, as its decoder
// holds it: a picture is read at the size asked with the memory its decoding
// needs and little more, and refused when its decoder would need more.
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/PictureProtocol.h"
#include "support/PhonePictures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

using ui::BoundedImageReader;
using Failure = BoundedImageReader::Failure;
using testenv::phone::TiffKind;

// What the picture helper decodes within on a PC with 2 GB: a quarter of
// it, less what the helper holds itself.
constexpr qint64 kTwoGigabytePc = (2LL << 30) / 4 - ui::picture::kOwnMemory;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray tiffBytes(const QString& path, QSize size, const TiffKind& kind) {
    testenv::phone::writeTiff(path, size.width(), size.height(), kind);
    return bytesOf(path);
}

// A BMP of `width` x `height` pixels of 24 bits, its rows from the bottom,
// those of `rows` (each padded to four bytes) after its header.
QByteArray bitmap(qint64 width, qint64 height, const QByteArray& rows) {
    QByteArray bytes;
    const auto le = [&bytes](qint64 value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bytes.append("BM");
    le(14 + 40 + rows.size(), 4);
    le(0, 4);
    le(14 + 40, 4);
    for (const qint64 field : {qint64(40), width, height})
        le(field, 4);
    le(1, 2);
    le(24, 2);
    for (const qint64 field :
         {qint64(0), qint64(rows.size()), qint64(2835), qint64(2835), qint64(0), qint64(0)})
        le(field, 4);
    return bytes + rows;
}

// The TIFF `tiff` (little-endian, of one tile or one strip) with its samples
// said to lie where they would run `pastBy` bytes beyond its end.
QByteArray samplesPastTheEnd(QByteArray tiff, qint64 pastBy) {
    const auto get = [&tiff](qint64 at, int count) {
        quint64 value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | static_cast<uchar>(tiff[at + i]);
        return static_cast<qint64>(value);
    };
    const qint64 directory = get(4, 4);
    qint64 offsetAt = -1, offsetBytes = 4, stored = -1;
    for (qint64 i = 0; i < get(directory, 2); ++i) {
        const qint64 entry = directory + 2 + 12 * i;
        const qint64 tag = get(entry, 2), bytes = get(entry + 2, 2) == 3 ? 2 : 4;
        if (tag != 273 && tag != 279 && tag != 324 && tag != 325)
            continue;
        EXPECT_EQ(get(entry + 4, 4), 1) << "one tile or strip, its value in its entry";
        if (tag == 273 || tag == 324) // where the strip or tile lies
            offsetAt = entry + 8, offsetBytes = bytes;
        else // its bytes
            stored = get(entry + 8, static_cast<int>(bytes));
    }
    const qint64 offset = tiff.size() - stored + pastBy;
    for (int i = 0; i < offsetBytes; ++i)
        tiff[offsetAt + i] = static_cast<char>(offset >> (8 * i));
    return tiff;
}

BoundedImageReader::Result decoded(const QByteArray& bytes,
                                   const std::function<QSize(const QSize&)>& shownSize, qint64 memory) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BoundedImageReader::Options options;
    options.shownSize = shownSize;
    return ui::PictureDecoder::decode(buffer, options, memory);
}

QSize ownSize(const QSize& own) {
    return own;
}

QSize cardSize(const QSize& own) {
    return own.scaled(504, 378, Qt::KeepAspectRatio).boundedTo(own);
}

TEST(PictureDecoder, ReadsAtTheSizeAskedWithTheMemoryItsDecoderHolds) {
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("picture.gif"));
    testenv::phone::writePalettedGif(gif, 1000, 1000);
    const QByteArray plainGif = bytesOf(gif);
    // The same GIF whose first picture is to be undone by restoring what lay
    // under it (a graphic control before it, after the 256 colours): its
    // decoder keeps a copy of the whole picture.
    QByteArray restoringGif = plainGif;
    restoringGif.insert(13 + 3 * 256, QByteArray("\x21\xF9\x04\x0C\x00\x00\x00\x00", 8));
    const QString jpeg = dir.filePath(QStringLiteral("editor.jpg"));
    testenv::phone::writeJpeg(jpeg, 2000, 1500, testenv::phone::Jpeg::Progressive444);
    const QString tiff = dir.filePath(QStringLiteral("picture.tif"));
    const QByteArray progressiveTile = tiffBytes(
        tiff, {2000, 1500},
        {TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneTile, TiffKind::Packing::ProgressiveJpeg});
    TiffKind tagged{TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneTile, TiffKind::Packing::Deflate};
    tagged.privateTagBytes = 16 << 20;
    const QByteArray taggedTile = tiffBytes(tiff, {2000, 1500}, tagged);
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize asked;
        qint64 memory;
        // Read at the size asked; else refused as too large.
        bool read;
    };
    const Case cases[] = {
        // Four bytes a pixel, 4 MB.
        {"GIF", plainGif, {100, 100}, 6 << 20, true},
        {"GIF whose first picture is undone", restoringGif, {100, 100}, 6 << 20, false},
        // 18 MB of coefficients, then the picture at 4/8 of its size.
        {"progressive 4:4:4 JPEG", bytesOf(jpeg), {500, 375}, 24 << 20, true},
        // Its decoder keeps the 18 MB of coefficients while it gives the
        // tile's rows, a band of 8 MB of them at a time, whatever the size.
        {"progressive 4:4:4 JPEG in one tile", progressiveTile, {500, 375}, 24 << 20, false},
        {"progressive 4:4:4 JPEG in one tile, given room", progressiveTile, {500, 375}, 48 << 20, true},
        // The file's own opening reads its 16 MB tag (twice for a moment);
        // the bytes of a buffer are copied once for the other openings.
        {"one tile with an editor's tag of 16 MB", taggedTile, {500, 375}, 48 << 20, false},
        {"one tile with an editor's tag of 16 MB, given room", taggedTile, {500, 375}, 96 << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        BoundedImageReader::Options options;
        options.shownSize = [&c](const QSize&) { return c.asked; };
        const auto result = ui::PictureDecoder::decode(buffer, options, c.memory);
        if (c.read) {
            ASSERT_EQ(result.failure, Failure::None);
            EXPECT_EQ(result.picture.size(), c.asked);
        } else {
            EXPECT_EQ(result.failure, Failure::TooLarge);
        }
    }
}

// A picture whose header or directory says its rows, a tile or a strip lie
// beyond its end is damaged, and refused: nothing of it is read (a decoder
// gives whatever lies there, or whatever its memory held), at its own size
// or the card's.
TEST(PictureDecoder, RefusesAPictureWhoseSamplesLieBeyondItsEnd) {
    QTemporaryDir dir;
    const QString tiff = dir.filePath(QStringLiteral("picture.tif"));
    // Rows of 40 pixels of 24 bits, 120 bytes each.
    QByteArray rows(30 * 120, '\x40');
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a bitmap of 12 x 2,686,958 of 58 bytes", bitmap(12, 2'686'958, QByteArray(4, '\0'))},
        {"a bitmap without its last row", bitmap(40, 30, rows.left(29 * 120))},
        // Read a column of its tiles at a time, its tile 9 MB as decoded.
        {"a picture in one tile running 200 bytes past the end",
         samplesPastTheEnd(
             tiffBytes(tiff, {2000, 1500},
                       {TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneTile, TiffKind::Packing::None}),
             200)},
        // Read a row at a time.
        {"a scan in one strip running 200 bytes past the end",
         samplesPastTheEnd(tiffBytes(tiff, {3000, 700},
                                     {TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneStrip,
                                      TiffKind::Packing::None}),
                           200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto size : {ownSize, cardSize}) {
            const auto read = decoded(c.bytes, size, kTwoGigabytePc);
            EXPECT_EQ(read.failure, Failure::NotAPicture);
            EXPECT_EQ(read.number, 481);
            EXPECT_TRUE(read.picture.isNull());
        }
    }
    // Whole, each reads.
    EXPECT_EQ(decoded(bitmap(40, 30, rows), ownSize, kTwoGigabytePc).picture.size(), QSize(40, 30));
}

// A picture decoded whole and made smaller gives each pixel the mean of the
// block it stands for, whatever its shape: here a bitmap 12 pixels wide and
// 2,686,958 high, made 6 x 1,338,397 (at most 8 megapixels) and the card's
// 1 x 378. (Qt's smooth scaling reads outside it at half its size.) Its red
// runs across, 20 a pixel; its green down, from 0 to 255; its blue is 128.
TEST(PictureDecoder, MakesAPictureOfAnyShapeSmallerWithTheMeansOfItsBlocks) {
    constexpr qint64 kWidth = 12, kHeight = 2'686'958;
    const auto green = [](qint64 y) { return static_cast<int>(y * 256 / kHeight); };
    QByteArray rows(static_cast<qsizetype>(kWidth * 3 * kHeight), '\0');
    for (qint64 y = 0; y < kHeight; ++y) {
        char* row = rows.data() + (kHeight - 1 - y) * kWidth * 3; // the bottom row first
        for (qint64 x = 0; x < kWidth; ++x) {
            row[x * 3] = static_cast<char>(128);
            row[x * 3 + 1] = static_cast<char>(green(y));
            row[x * 3 + 2] = static_cast<char>(x * 20);
        }
    }
    const QByteArray bytes = bitmap(kWidth, kHeight, rows);
    rows.clear();
    struct Size {
        const char* what;
        std::function<QSize(const QSize&)> shown;
        QSize expected;
    };
    const Size sizes[] = {{"its own", ownSize, {6, 1'338'397}}, {"the card's", cardSize, {1, 378}}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.what);
        const auto read = decoded(bytes, size.shown, kTwoGigabytePc);
        ASSERT_EQ(read.failure, Failure::None);
        const QImage& picture = read.picture;
        ASSERT_EQ(picture.size(), size.expected);
        int worst = 0;
        for (int ty = 0; ty < picture.height(); ++ty) {
            const qint64 top = ty * kHeight / picture.height(),
                         bottom = (ty + 1) * kHeight / picture.height();
            qint64 greens = 0;
            for (qint64 y = top; y < bottom; ++y)
                greens += green(y);
            const double g = double(greens) / double(bottom - top);
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(ty));
            for (int tx = 0; tx < picture.width(); ++tx) {
                const qint64 left = tx * kWidth / picture.width(),
                             right = (tx + 1) * kWidth / picture.width();
                const double r = 20.0 * double(left + right - 1) / 2;
                worst = std::max({worst, qAbs(qRed(line[tx]) - qRound(r)), qAbs(qGreen(line[tx]) - qRound(g)),
                                  qAbs(qBlue(line[tx]) - 128)});
            }
        }
        EXPECT_LE(worst, 1);
    }
}

} // namespace
