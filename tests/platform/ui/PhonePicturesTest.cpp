// A school's own pictures, at the sizes phones, scanners and other programs
// make them, load on a machine whose every core is busy, and come back at
// the size they are shown at, never larger.
#include "support/PhonePictures.h"
#include "platform/ui/BoundedImageReader.h"
#include "platform/ui/PictureProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using ui::BoundedImageReader;
using namespace testenv::phone;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PhonePictures, LoadOnABusyMachineAtNoMoreThanTheSizeAskedFor) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    struct Case {
        const char* file;
        void (*write)(const QString&);
        // The size as it stands (turned).
        QSize own;
    };
    const Case cases[] = {
        {"baseline.jpg", [](const QString& p) { writeJpeg(p, 4000, 3000, Jpeg::Baseline); }, {4000, 3000}},
        {"progressive.jpg",
         [](const QString& p) { writeJpeg(p, 4000, 3000, Jpeg::Progressive); },
         {4000, 3000}},
        {"cmyk.jpg", [](const QString& p) { writeJpeg(p, 4000, 3000, Jpeg::Cmyk); }, {4000, 3000}},
        // Taken upright: the camera stores it on its side and says so.
        {"upright.jpg", [](const QString& p) { writeJpeg(p, 8000, 6000, Jpeg::Baseline, 6); }, {6000, 8000}},
        // Its decoder keeps 144 MB of it until the last scan, whatever size
        // it decodes at.
        {"progressive48.jpg",
         [](const QString& p) { writeJpeg(p, 8000, 6000, Jpeg::Progressive); },
         {8000, 6000}},
        {"deep.png", [](const QString& p) { writeInterlacedPng16(p, 4000, 3000); }, {4000, 3000}},
        {"palette.gif", [](const QString& p) { writePalettedGif(p, 3650, 2740); }, {3650, 2740}},
        {"scan.tif", [](const QString& p) { writeTiff(p, 4000, 3000); }, {4000, 3000}},
    };
    for (const Case& c : cases)
        c.write(at(c.file));

    const testenv::BusyCores busy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QSize told;
        BoundedImageReader::Options options;
        options.autoTransform = true;
        options.shownSize = [&told](const QSize& own) {
            told = own;
            return own.scaled(504, 378, Qt::KeepAspectRatio);
        };
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(stored ? "stored" : "from its file");
            told = {};
            QElapsedTimer clock;
            clock.start();
            const auto read = stored ? BoundedImageReader::fromData(bytesOf(at(c.file)), options)
                                     : BoundedImageReader::fromFile(at(c.file), options);
            ASSERT_EQ(read.failure, BoundedImageReader::Failure::None)
                << BoundedImageReader::errorMessage(read).toStdString() << " after " << clock.elapsed()
                << " ms";
            EXPECT_EQ(told, c.own);
            // The card's frame, 504 x 378 pixels, in proportion.
            EXPECT_EQ(read.picture.size(), c.own.scaled(504, 378, Qt::KeepAspectRatio));
        }
    }
}

// A picture a test writes, by its name, and its size as it stands turned.
struct PictureFile {
    const char* file;
    void (*write)(const QString&);
    QSize own;
};

// What photo editors and scanners write at their highest quality: JPEG
// without chroma subsampling (its decoder keeps two bytes of every sample
// until the last scan: 288 MB for 48 megapixels), 16 bits a channel with
// alpha. Each loads, read from its file and as stored bytes, at the card's
// size and at the club picture's, while every core is busy three times
// over; the processor time and the memory of the helper are sized for the
// slowest and the largest, never for a quiet machine.
TEST(PhonePictures, EditorsAndScannersPicturesLoadAtEverySizeOnABusyMachine) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    const PictureFile cases[] = {
        {"editor48.jpg",
         [](const QString& p) { writeJpeg(p, 8000, 6000, Jpeg::Progressive444, 6); },
         {6000, 8000}},
        {"editor26.jpg",
         [](const QString& p) { writeJpeg(p, 6300, 4200, Jpeg::Progressive444); },
         {6300, 4200}},
        {"deep-alpha.png", [](const QString& p) { writeInterlacedPng16(p, 3000, 3000, true); }, {3000, 3000}},
        {"scan16.tif", [](const QString& p) { writeTiff16(p, 4000, 4000); }, {4000, 4000}},
    };
    for (const PictureFile& c : cases)
        c.write(at(c.file));
    struct Size {
        const char* what;
        QSize box;
    };
    // The card's frame; the club picture, kept up to an A4 page at 300 dpi.
    const Size sizes[] = {{"card", {504, 378}}, {"club picture", {2480, 3508}}};

    const testenv::BusyCores busy(3);
    for (const PictureFile& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = bytesOf(at(c.file));
        for (const Size& size : sizes) {
            SCOPED_TRACE(size.what);
            BoundedImageReader::Options options;
            options.autoTransform = true;
            options.shownSize = [&size](const QSize& own) {
                return own.scaled(size.box, Qt::KeepAspectRatio).boundedTo(own);
            };
            for (const bool stored : {false, true}) {
                SCOPED_TRACE(stored ? "stored" : "from its file");
                const auto read = stored ? BoundedImageReader::fromData(bytes, options)
                                         : BoundedImageReader::fromFile(at(c.file), options);
                ASSERT_EQ(read.failure, BoundedImageReader::Failure::None)
                    << BoundedImageReader::errorMessage(read).toStdString();
                EXPECT_EQ(read.picture.size(), c.own.scaled(size.box, Qt::KeepAspectRatio).boundedTo(c.own));
            }
        }
    }
}

// On a PC with 2 GB of memory the picture helper may hold a quarter of it.
// What a decoding holds is reckoned before it starts, and a picture whose
// reckoning passes that is read smaller than asked, or refused: so each
// kind must be reckoned at what it truly holds. These are the largest the
// program promises (50 megapixels) of the kinds whose reading holds most or
// was reckoned far above or below it: a scan stored in one strip, a 16-bit
// photo with alpha stored in one tile (400 MB as decoded), a GIF, an
// editor's progressive JPEG without chroma subsampling taken upright, and
// such a JPEG in one tile of a TIFF (its decoder keeps 300 MB of it while it
// gives its rows). Each loads from its file at the card's size and at a
// document's, at exactly that size.
TEST(PhonePictures, TheLargestOfEachKindLoadsAtEverySizeOnAPcWithTwoGigabytes) {
    ui::PictureProcess::setMachineMemory(2LL << 30);
    const auto ownMemory = qScopeGuard([] { ui::PictureProcess::setMachineMemory(0); });
    ASSERT_EQ(ui::PictureProcess::helperMemory(), 512LL << 20);
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    constexpr int kWidth = 8660, kHeight = 5773;
    const PictureFile cases[] = {
        {"scan in one strip.tif",
         [](const QString& p) {
             writeTiff(p, kWidth, kHeight, {TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneStrip});
         },
         {kWidth, kHeight}},
        {"photo in one tile.tif",
         [](const QString& p) {
             writeTiff(
                 p, kWidth, kHeight,
                 {TiffKind::Colour::Rgb, 16, true, TiffKind::Layout::OneTile, TiffKind::Packing::Deflate});
         },
         {kWidth, kHeight}},
        {"palette.gif", [](const QString& p) { writePalettedGif(p, kWidth, kHeight); }, {kWidth, kHeight}},
        {"editor.jpg",
         [](const QString& p) { writeJpeg(p, kWidth, kHeight, Jpeg::Progressive444, 6); },
         {kHeight, kWidth}},
        {"editor's JPEG in one tile.tif",
         [](const QString& p) {
             writeTiff(p, kWidth, kHeight,
                       {TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneTile,
                        TiffKind::Packing::ProgressiveJpeg});
         },
         {kWidth, kHeight}},
    };
    struct Size {
        const char* what;
        QSize box;
    };
    // The card's frame; a document's picture, kept up to 4,000 pixels.
    const Size sizes[] = {{"card", {504, 378}}, {"document", {4000, 4000}}};
    for (const PictureFile& c : cases) {
        SCOPED_TRACE(c.file);
        c.write(at(c.file));
        for (const Size& size : sizes) {
            SCOPED_TRACE(size.what);
            BoundedImageReader::Options options;
            options.autoTransform = true;
            options.shownSize = [&size](const QSize& own) {
                return own.scaled(size.box, Qt::KeepAspectRatio).boundedTo(own);
            };
            const auto read = BoundedImageReader::fromFile(at(c.file), options);
            ASSERT_EQ(read.failure, BoundedImageReader::Failure::None)
                << BoundedImageReader::errorMessage(read).toStdString();
            EXPECT_EQ(read.picture.size(), c.own.scaled(size.box, Qt::KeepAspectRatio));
        }
        QFile::remove(at(c.file));
    }
}

// A print shop's or an editor's 16-bit CMYK TIFF loads, small or large, in
// strips or in one, with the colours of its 8-bit twin (the same inks times
// 257, with grain that 8 bits do not keep).
TEST(PhonePictures, SixteenBitCmykLoadsWithTheColoursOfItsEightBitTwin) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QSize own;
        TiffKind::Layout layout;
        TiffKind::Packing packing;
    };
    const Case cases[] = {
        {"small, in strips", {300, 200}, TiffKind::Layout::Strips, TiffKind::Packing::Lzw},
        {"large, in one strip", {3000, 2000}, TiffKind::Layout::OneStrip, TiffKind::Packing::Deflate},
    };
    BoundedImageReader::Options options;
    options.autoTransform = true;
    options.shownSize = [](const QSize& own) {
        return own.scaled(504, 378, Qt::KeepAspectRatio).boundedTo(own);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto readAt = [&](int bits) {
            const QString path = dir.filePath(QStringLiteral("cmyk%1.tif").arg(bits));
            writeTiff(path, c.own.width(), c.own.height(),
                      {TiffKind::Colour::Cmyk, bits, false, c.layout, c.packing});
            return BoundedImageReader::fromFile(path, options);
        };
        const auto deep = readAt(16);
        const auto twin = readAt(8);
        ASSERT_EQ(deep.failure, BoundedImageReader::Failure::None)
            << BoundedImageReader::errorMessage(deep).toStdString();
        ASSERT_EQ(twin.failure, BoundedImageReader::Failure::None);
        const QSize asked = c.own.scaled(504, 378, Qt::KeepAspectRatio).boundedTo(c.own);
        ASSERT_EQ(deep.picture.size(), asked);
        ASSERT_EQ(twin.picture.size(), asked);
        int worst = 0;
        for (int y = 0; y < asked.height(); ++y)
            for (int x = 0; x < asked.width(); ++x) {
                const QRgb a = deep.picture.pixel(x, y), b = twin.picture.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1);
    }
}

// Read for the PC with 2 GB, its helper's memory a quarter of it.
BoundedImageReader::Result readOnATwoGigabytePc(const QString& path, const QSize& box) {
    ui::PictureProcess::setMachineMemory(2LL << 30);
    const auto ownMemory = qScopeGuard([] { ui::PictureProcess::setMachineMemory(0); });
    BoundedImageReader::Options options;
    options.shownSize = [box](const QSize& own) {
        return box.isValid() ? own.scaled(box, Qt::KeepAspectRatio).boundedTo(own) : own;
    };
    return BoundedImageReader::fromFile(path, options);
}

// The largest channel's difference between two pictures of a size.
int farthest(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

// A scanner's 16-bit RGBA of 8000 x 6000 stored uncompressed in one tile, its
// bits in reverse order (FillOrder 2; 384 MB), loads on a PC with 2 GB at its
// own size (made 8 megapixels) and at the card's, as the same picture in
// tiles of 256 does: its rows are read a few at a time, never the tile whole.
TEST(PhonePictures, OneUncompressedTileWithItsBitsReversedLoadsOnAPcWithTwoGigabytesAsTilesDo) {
    QTemporaryDir dir;
    const QString oneTile = dir.filePath(QStringLiteral("one tile.tif"));
    const QString tiles = dir.filePath(QStringLiteral("tiles.tif"));
    writeTiff(oneTile, 8000, 6000,
              {TiffKind::Colour::Rgb, 16, true, TiffKind::Layout::OneTile, TiffKind::Packing::None, false,
               256, true});
    writeTiff(
        tiles, 8000, 6000,
        {TiffKind::Colour::Rgb, 16, true, TiffKind::Layout::Tiles, TiffKind::Packing::Deflate, false, 256});
    for (const QSize box : {QSize(), QSize(504, 378)}) {
        SCOPED_TRACE(box.isValid() ? "the card's size" : "its own size");
        const auto read = readOnATwoGigabytePc(oneTile, box);
        const auto twin = readOnATwoGigabytePc(tiles, box);
        ASSERT_EQ(read.failure, BoundedImageReader::Failure::None)
            << BoundedImageReader::errorMessage(read).toStdString();
        ASSERT_EQ(twin.failure, BoundedImageReader::Failure::None);
        ASSERT_EQ(read.picture.size(), twin.picture.size());
        if (box.isValid()) {
            EXPECT_EQ(read.picture.size(), QSize(504, 378));
        }
        EXPECT_LE(farthest(read.picture, twin.picture), 1);
    }
}

// An editor's own tag of 150 MB (Photoshop keeps a picture's layers in one)
// beside a picture in one tile: only the file's own opening reads it, once;
// the picture loads on a PC with 2 GB at its own size and at the card's.
TEST(PhonePictures, AnEditorsOwnTagIsReadOnceOnAPcWithTwoGigabytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layers.tif"));
    TiffKind kind{TiffKind::Colour::Rgb, 8, false, TiffKind::Layout::OneTile, TiffKind::Packing::Deflate};
    kind.privateTagBytes = 150 << 20;
    writeTiff(path, 3000, 2000, kind);
    for (const QSize box : {QSize(), QSize(504, 378)}) {
        SCOPED_TRACE(box.isValid() ? "the card's size" : "its own size");
        const auto read = readOnATwoGigabytePc(path, box);
        ASSERT_EQ(read.failure, BoundedImageReader::Failure::None)
            << BoundedImageReader::errorMessage(read).toStdString();
        EXPECT_EQ(read.picture.size(), box.isValid() ? QSize(504, 336) : QSize(3000, 2000));
    }
}

} // namespace
