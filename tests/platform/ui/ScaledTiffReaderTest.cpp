// A TIFF is read a band of rows at a time into a smaller picture, each of its
// pixels the mean of the block it stands for, for every kind a scanner or a
// photo editor writes; turned as its orientation tag says, as Qt turns it.
#include "platform/ui/ScaledTiffReader.h"
#include "platform/ui/PictureDecoder.h"
#include "support/PhonePictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

Matrix product(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                out[i][j] += a[i][k] * b[k][j];
    return out;
}

Vector applied(const Matrix& a, const Vector& v) {
    Vector out{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            out[i] += a[i][k] * v[k];
    return out;
}

Matrix inverse(const Matrix& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cofactor of (j, i), over the determinant.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            out[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    return out;
}

Vector whiteOf(double x, double y) {
    return {x / y, 1, (1 - x - y) / y};
}

// The sRGB colour (levels of 0 to 255, unrounded) of CIE L*a*b* relative to
// the D50 white, by the CIE's formulas: L*a*b* into XYZ; adapted to D65 by
// Bradford's cone responses; into sRGB's linear red, green and blue, the
// matrix made from its primaries and white; along sRGB's curve.
Vector srgbOfLab(double lightness, double a, double b) {
    const auto finv = [](double t) {
        const double delta = 6.0 / 29;
        return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29);
    };
    const Vector d50 = {0.9642, 1.0, 0.8249};
    const Vector d65 = whiteOf(0.3127, 0.3290);
    const double fy = (lightness + 16) / 116;
    const Vector xyz = {d50[0] * finv(fy + a / 500), finv(fy), d50[2] * finv(fy - b / 200)};
    const Matrix bradford = {
        {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const Vector from = applied(bradford, d50), to = applied(bradford, d65);
    const Matrix scale = {{{to[0] / from[0], 0, 0}, {0, to[1] / from[1], 0}, {0, 0, to[2] / from[2]}}};
    const Matrix adapt = product(inverse(bradford), product(scale, bradford));
    // The primaries' XYZ, each scaled so that together they make the white.
    Matrix primaries{};
    const Vector red = whiteOf(0.64, 0.33), green = whiteOf(0.30, 0.60), blue = whiteOf(0.15, 0.06);
    for (int i = 0; i < 3; ++i)
        primaries[i] = {red[i], green[i], blue[i]};
    const Vector share = applied(inverse(primaries), d65);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            primaries[i][j] *= share[j];
    const Vector linear = applied(inverse(primaries), applied(adapt, xyz));
    Vector out{};
    for (int i = 0; i < 3; ++i) {
        const double c = std::clamp(linear[i], 0.0, 1.0);
        out[i] = 255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
    }
    return out;
}

// The colour of a stored sample of L*a*b* (`bits` 8: L* of 255, a* and b*
// signed; 16: L* of 65535, a* and b* signed in 256ths).
Vector srgbOfStored(int bits, unsigned lightness, int a, int b) {
    return bits == 8 ? srgbOfLab(lightness * 100.0 / 255, a, b)
                     : srgbOfLab(lightness * 100.0 / 65535, a / 256.0, b / 256.0);
}

QRgb rounded(const Vector& colour) {
    return qRgb(qRound(colour[0]), qRound(colour[1]), qRound(colour[2]));
}

// The picture an L*a*b* TIFF in strips, a pixel's samples together, stands
// for, each pixel by the formulas.
QImage labAsTheFormulasGiveIt(const QString& path) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tiff)
        return {};
    uint32_t width = 0, height = 0;
    uint16_t bits = 8;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    QImage out(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    std::vector<unsigned char> row(static_cast<size_t>(TIFFScanlineSize64(tiff)));
    for (uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), y, 0) < 0) {
            TIFFClose(tiff);
            return {};
        }
        for (uint32_t x = 0; x < width; ++x) {
            Vector colour;
            if (bits == 8) {
                const unsigned char* p = row.data() + x * 3;
                colour =
                    srgbOfStored(8, p[0], static_cast<signed char>(p[1]), static_cast<signed char>(p[2]));
            } else {
                uint16_t l = 0;
                int16_t a = 0, b = 0;
                std::memcpy(&l, row.data() + x * 6, 2);
                std::memcpy(&a, row.data() + x * 6 + 2, 2);
                std::memcpy(&b, row.data() + x * 6 + 4, 2);
                colour = srgbOfStored(16, l, a, b);
            }
            out.setPixel(static_cast<int>(x), static_cast<int>(y), rounded(colour));
        }
    }
    TIFFClose(tiff);
    return out;
}

QByteArray tiffOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setCompression(1);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QImage sample(int width, int height) {
    return testenv::phone::gradients(width, height);
}

// 40 x 36 pixels in tiles of 16, stored turned (orientation 6: the picture
// stands upright once turned a quarter clockwise).
QByteArray tiledTiff(const QString& path) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 40);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 36);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_RIGHTTOP);
    std::vector<unsigned char> tile(16 * 16 * 3);
    for (int ty = 0; ty < 36; ty += 16)
        for (int tx = 0; tx < 40; tx += 16) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    unsigned char* p = tile.data() + (y * 16 + x) * 3;
                    p[0] = static_cast<unsigned char>((tx + x) * 6);
                    p[1] = static_cast<unsigned char>((ty + y) * 7);
                    p[2] = static_cast<unsigned char>(tx + x < 20 ? 240 : 10);
                }
            TIFFWriteTile(tiff, tile.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0);
        }
    TIFFClose(tiff);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `picture` in uncompressed tiles of 32, each stored with 512 bytes more
// than a tile has, as some writers pad them: libtiff's RGBA reading refuses
// them, and so Qt's reader.
QByteArray paddedTilesTiff(const QString& path, const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, rgb.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, rgb.height());
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 32);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 32);
    std::vector<unsigned char> tile(32 * 32 * 3 + 512);
    for (int ty = 0; ty < rgb.height(); ty += 32)
        for (int tx = 0; tx < rgb.width(); tx += 32) {
            std::fill(tile.begin(), tile.end(), 0);
            for (int y = 0; y < 32 && ty + y < rgb.height(); ++y)
                for (int x = 0; x < 32 && tx + x < rgb.width(); ++x)
                    std::memcpy(tile.data() + (y * 32 + x) * 3, rgb.constScanLine(ty + y) + (tx + x) * 3, 3);
            TIFFWriteRawTile(
                tiff, TIFFComputeTile(tiff, static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0),
                tile.data(), static_cast<tmsize_t>(tile.size()));
        }
    TIFFClose(tiff);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mean of the block of `whole` (premultiplied) that pixel (tx, ty) of
// `size` stands for.
QRgb blockMean(const QImage& whole, QSize size, int tx, int ty) {
    const int xa = tx * whole.width() / size.width(), xb = (tx + 1) * whole.width() / size.width();
    const int ya = ty * whole.height() / size.height(), yb = (ty + 1) * whole.height() / size.height();
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            const QRgb p = whole.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            a += qAlpha(p);
        }
    const double n = double(xb - xa) * (yb - ya);
    return qRgba(qRound(r / n), qRound(g / n), qRound(b / n), qRound(a / n));
}

// How far any channel of `got` lies from the mean of the block of `whole`
// (premultiplied) that its pixel stands for.
int farthestFromBlockMeans(const QImage& picture, const QImage& whole) {
    const QImage got = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int worst = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb want = blockMean(whole, got.size(), x, y);
            const QRgb p = got.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(want)), std::abs(qGreen(p) - qGreen(want)),
                              std::abs(qBlue(p) - qBlue(want)), std::abs(qAlpha(p) - qAlpha(want))});
        }
    return worst;
}

// The TIFF file at `path` read at `size` as the program reads it, turned as
// its tag says: each pixel the mean of the block of `shown` it stands for.
void expectBlockMeansAt(const QString& path, QSize size, const QImage& shown) {
    SCOPED_TRACE(QStringLiteral("at %1x%2").arg(size.width()).arg(size.height()).toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ui::BoundedImageReader::Options options;
    options.autoTransform = true;
    options.shownSize = [size](const QSize&) { return size; };
    const auto read = ui::PictureDecoder::decode(file, options);
    ASSERT_EQ(read.failure, ui::BoundedImageReader::Failure::None);
    ASSERT_EQ(read.picture.size(), size);
    EXPECT_LE(farthestFromBlockMeans(read.picture, shown), 1);
}

TEST(ScaledTiffReader, GivesTheMeanOfEachBlockForEveryKindOfTiffTurnedAsItsTagSays) {
    QTemporaryDir dir;
    const QImage picture = sample(60, 44);
    const QString deep = dir.filePath(QStringLiteral("deep.tif"));
    testenv::phone::writeTiff16(deep, 60, 44);
    QFile deepFile(deep);
    ASSERT_TRUE(deepFile.open(QIODevice::ReadOnly));
    struct Case {
        const char* kind;
        QByteArray tiff;
        // Blocks counted along the stored rows, then turned, fall as blocks
        // of the turned picture only where its sides divide evenly.
        bool turned = false;
        // The picture stored, where Qt's reader refuses it.
        QImage drawn = {};
    };
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    const Case cases[] = {
        {"colour", tiffOf(picture.convertToFormat(QImage::Format_RGB32))},
        {"alpha", tiffOf(picture)},
        {"grey", tiffOf(picture.convertToFormat(QImage::Format_Grayscale8))},
        {"one bit", tiffOf(picture.convertToFormat(QImage::Format_Mono))},
        {"palette",
         tiffOf(picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8))},
        {"16 bits with alpha", deepFile.readAll()},
        {"tiles, turned", tiledTiff(dir.filePath(QStringLiteral("tiled.tif"))), true},
        {"uncompressed tiles stored with padding",
         paddedTilesTiff(dir.filePath(QStringLiteral("padded.tif")), opaque), false, opaque},
    };
    for (const Case& c : cases) {
        QBuffer whole;
        whole.setData(c.tiff);
        whole.open(QIODevice::ReadOnly);
        QImageReader qt(&whole, "tiff");
        qt.setAutoTransform(true);
        const QImage shown =
            (c.drawn.isNull() ? qt.read() : c.drawn).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(shown.isNull()) << c.kind;
        for (const QSize size :
             {shown.size(), QSize(shown.width() / 2, shown.height() / 2), QSize(7, 5), QSize(1, 1)}) {
            if (c.turned && size == QSize(7, 5))
                continue;
            SCOPED_TRACE(
                QStringLiteral("%1 at %2x%3").arg(c.kind).arg(size.width()).arg(size.height()).toStdString());
            QBuffer buffer;
            buffer.setData(c.tiff);
            buffer.open(QIODevice::ReadOnly);
            ui::BoundedImageReader::Options options;
            options.autoTransform = true;
            options.shownSize = [size](const QSize&) { return size; };
            const auto read = ui::PictureDecoder::decode(buffer, options);
            ASSERT_EQ(read.failure, ui::BoundedImageReader::Failure::None);
            ASSERT_EQ(read.picture.size(), size);
            EXPECT_LE(farthestFromBlockMeans(read.picture, shown), 1);
        }
    }
}

// A picture stored in one strip (here one of 8.4 MB as colours, more than a
// band) is read a row at a time, and 16-bit CMYK, which libtiff's RGBA
// reading refuses, in any layout, at its own size too: each gives the mean
// of each block, as Qt decodes the picture (or, for 16 bits, its 8-bit twin:
// the same samples times 257 with grain that 8 bits do not keep; Qt reads no
// 16-bit CMYK, nor 16-bit planes apart as libtiff does).
TEST(ScaledTiffReader, ReadsAOneStripPictureRowByRowAndSixteenBitCmykOfEveryLayout) {
    using testenv::phone::TiffKind;
    using Colour = TiffKind::Colour;
    using Layout = TiffKind::Layout;
    using Packing = TiffKind::Packing;
    QTemporaryDir dir;
    constexpr int kWidth = 3000, kHeight = 700;
    struct Case {
        const char* kind;
        TiffKind tiff;
        // Compared with Qt's decoding of its 8-bit twin.
        bool twin = false;
    };
    const Case cases[] = {
        {"colour", {Colour::Rgb, 8, false, Layout::OneStrip, Packing::Lzw}},
        {"colour with alpha, 16 bits", {Colour::Rgb, 16, true, Layout::OneStrip, Packing::Lzw}, true},
        {"grey", {Colour::Grey, 8, false, Layout::OneStrip, Packing::Deflate}},
        {"palette", {Colour::Palette, 8, false, Layout::OneStrip, Packing::Lzw}},
        {"CMYK", {Colour::Cmyk, 8, false, Layout::OneStrip, Packing::Lzw}},
        {"JPEG", {Colour::Rgb, 8, false, Layout::OneStrip, Packing::Jpeg}},
        {"planes apart", {Colour::Rgb, 8, true, Layout::OneStrip, Packing::Lzw, true}},
        {"planes apart, 16 bits", {Colour::Rgb, 16, false, Layout::OneStrip, Packing::None, true}, true},
        {"CMYK, 16 bits, in strips", {Colour::Cmyk, 16, false, Layout::Strips, Packing::Lzw}, true},
        {"CMYK, 16 bits, in one strip", {Colour::Cmyk, 16, false, Layout::OneStrip, Packing::Deflate}, true},
        {"CMYK, 16 bits, in tiles", {Colour::Cmyk, 16, false, Layout::Tiles, Packing::Lzw}, true},
        {"CMYK, 16 bits, planes apart",
         {Colour::Cmyk, 16, false, Layout::OneStrip, Packing::Lzw, true},
         true},
        {"CMYK, 16 bits, planes apart in tiles",
         {Colour::Cmyk, 16, false, Layout::Tiles, Packing::Deflate, true},
         true},
        {"CMYK with alpha, 16 bits", {Colour::Cmyk, 16, true, Layout::OneStrip, Packing::Lzw}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString path = dir.filePath(QStringLiteral("picture.tif"));
        testenv::phone::writeTiff(path, kWidth, kHeight, c.tiff);
        TiffKind eight = c.tiff;
        eight.bits = 8;
        const QString twin = dir.filePath(QStringLiteral("twin.tif"));
        if (c.twin)
            testenv::phone::writeTiff(twin, kWidth, kHeight, eight);
        QImageReader qt(c.twin ? twin : path, "tiff");
        const QImage shown = qt.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(shown.isNull());
        for (const QSize size :
             {QSize(kWidth, kHeight), QSize(kWidth / 2, kHeight / 2), QSize(7, 5), QSize(1, 1)})
            expectBlockMeansAt(path, size, shown);
    }
}

// Every TIFF this reader reads is read by it at every size the program keeps
// or shows a picture at, its own too, with the colours Qt gives its twin (8
// bits, but one bit and L*a*b* at their own; in strips, a pixel's samples
// together, its bits in the usual order; L*a*b* in the colours the CIE's
// formulas give the twin's samples): a logo or a mark smaller
// than one of its tiles, which Qt's reader refuses; 16 bits with the planes
// apart, of which Qt's reader reads the first plane alone, or refuses in
// tiles; grey of more than a byte a pixel in tiles that reach beyond the
// picture's right edge, which libtiff's RGBA reading misplaces; 8-bit CMYK
// with an alpha and its planes apart, which libtiff's RGBA reading refuses
// (its alpha left aside, as libtiff leaves a CMYK picture's); grey with an
// unassociated alpha, which libtiff's RGBA reading gives unpremultiplied;
// L*a*b* with its planes apart, which libtiff's RGBA reading refuses (and so
// Qt's); uncompressed tiles with their bits in reverse order, which it
// refuses too ("Invalid tile byte count"); a picture in one tile, or in
// tiles larger than a band, read a row at a time (an uncompressed one a few
// rows at a time, its bits turned round).
TEST(ScaledTiffReader, ReadsEveryKindAtItsOwnSizeAndTheCards) {
    using testenv::phone::TiffKind;
    using Colour = TiffKind::Colour;
    using Layout = TiffKind::Layout;
    using Packing = TiffKind::Packing;
    QTemporaryDir dir;
    struct Case {
        const char* kind;
        QSize own;
        TiffKind tiff;
    };
    const Case cases[] = {
        {"a logo in tiles larger than itself",
         {200, 40},
         {Colour::Rgb, 8, true, Layout::Tiles, Packing::Lzw}},
        {"a mark in tiles larger than itself",
         {60, 40},
         {Colour::Palette, 8, false, Layout::Tiles, Packing::Deflate}},
        {"16-bit grey in tiles", {1000, 700}, {Colour::Grey, 16, false, Layout::Tiles, Packing::Lzw}},
        {"16-bit RGB, planes apart in strips",
         {1000, 700},
         {Colour::Rgb, 16, false, Layout::Strips, Packing::Lzw, true}},
        // A document keeps it at its own size.
        {"16-bit RGB, planes apart in tiles",
         {4000, 3000},
         {Colour::Rgb, 16, false, Layout::Tiles, Packing::Lzw, true}},
        {"CMYK with alpha, planes apart in strips",
         {1000, 700},
         {Colour::Cmyk, 8, true, Layout::Strips, Packing::Lzw, true}},
        {"CMYK with alpha, planes apart in one strip",
         {1000, 700},
         {Colour::Cmyk, 8, true, Layout::OneStrip, Packing::Deflate, true}},
        {"CMYK with alpha, planes apart in tiles",
         {1000, 700},
         {Colour::Cmyk, 8, true, Layout::Tiles, Packing::Lzw, true}},
        {"grey with alpha", {1000, 700}, {Colour::Grey, 8, true, Layout::Strips, Packing::Lzw}},
        {"grey with alpha in tiles", {1000, 700}, {Colour::Grey, 8, true, Layout::Tiles, Packing::Lzw}},
        {"L*a*b*, planes apart in strips",
         {600, 400},
         {Colour::Lab, 8, false, Layout::Strips, Packing::Lzw, true}},
        {"16-bit L*a*b*, planes apart in tiles",
         {600, 400},
         {Colour::Lab, 16, false, Layout::Tiles, Packing::Deflate, true, 64}},
        {"L*a*b*, planes apart in one tile",
         {2000, 1500},
         {Colour::Lab, 8, false, Layout::OneTile, Packing::Deflate, true}},
        {"L*a*b* in one tile", {2000, 1500}, {Colour::Lab, 8, false, Layout::OneTile, Packing::Deflate}},
        {"16-bit L*a*b* in strips", {600, 400}, {Colour::Lab, 16, false, Layout::Strips, Packing::Lzw}},
        {"grey in uncompressed tiles of 16, bits reversed",
         {100, 70},
         {Colour::Grey, 8, false, Layout::Tiles, Packing::None, false, 16, true}},
        {"grey in uncompressed tiles of 48, bits reversed",
         {300, 200},
         {Colour::Grey, 8, false, Layout::Tiles, Packing::None, false, 48, true}},
        {"one bit in uncompressed tiles of 32, bits reversed",
         {300, 200},
         {Colour::Grey, 1, false, Layout::Tiles, Packing::None, false, 32, true}},
        {"one bit in uncompressed tiles of 64, bits reversed",
         {300, 200},
         {Colour::Grey, 1, false, Layout::Tiles, Packing::None, false, 64, true}},
        {"16-bit RGB with alpha in one tile",
         {1990, 1500},
         {Colour::Rgb, 16, true, Layout::OneTile, Packing::Deflate}},
        {"RGB in one uncompressed tile",
         {3000, 1100},
         {Colour::Rgb, 8, false, Layout::OneTile, Packing::None}},
        {"16-bit RGB with alpha in one uncompressed tile, bits reversed",
         {1500, 1000},
         {Colour::Rgb, 16, true, Layout::OneTile, Packing::None, false, 256, true}},
        {"RGB, planes apart in one tile",
         {2000, 1500},
         {Colour::Rgb, 8, false, Layout::OneTile, Packing::Deflate, true}},
        {"16-bit CMYK in one tile",
         {1500, 1000},
         {Colour::Cmyk, 16, false, Layout::OneTile, Packing::Deflate}},
        {"16-bit RGB with alpha in tiles larger than a band",
         {3000, 1200},
         {Colour::Rgb, 16, true, Layout::Tiles, Packing::Lzw, false, 1040}},
    };
    const auto qtReads = [&dir](QSize own, TiffKind kind) {
        const QString path = dir.filePath(QStringLiteral("twin.tif"));
        testenv::phone::writeTiff(path, own.width(), own.height(), kind);
        // Qt's reader gives L*a*b* in libtiff's colours: its samples by the
        // formulas instead.
        if (kind.colour == Colour::Lab)
            return labAsTheFormulasGiveIt(path);
        QImageReader qt(path, "tiff");
        return qt.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TiffKind twin = c.tiff;
        // One bit stays one bit; L*a*b* keeps its depth: near black a
        // lightness turns into colours along a steep curve, where the grain
        // of 16 bits shows.
        twin.bits = c.tiff.bits == 1 || c.tiff.colour == Colour::Lab ? c.tiff.bits : 8;
        twin.layout = Layout::Strips;
        twin.planesApart = false;
        twin.bitsReversed = false;
        QImage shown;
        if (c.tiff.colour == Colour::Grey && c.tiff.alpha) {
            // Qt's reader leaves a grey picture's alpha aside: its grey, with
            // the alpha of its colour twin (the same in every colour).
            twin.alpha = false;
            shown = qtReads(c.own, twin).convertToFormat(QImage::Format_ARGB32);
            twin.colour = Colour::Rgb;
            twin.alpha = true;
            const QImage alpha = qtReads(c.own, twin).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    shown.setPixel(x, y, (shown.pixel(x, y) & 0xFFFFFF) | (alpha.pixel(x, y) & 0xFF000000));
            shown.convertTo(QImage::Format_ARGB32_Premultiplied);
        } else {
            shown = qtReads(c.own, twin);
        }
        ASSERT_FALSE(shown.isNull());
        const QString path = dir.filePath(QStringLiteral("picture.tif"));
        testenv::phone::writeTiff(path, c.own.width(), c.own.height(), c.tiff);
        // Its own size, as a document and the club card keep it; the card's
        // photo frame (1335 x 1455 twips).
        for (const QSize size : {c.own, c.own.scaled(89, 97, Qt::KeepAspectRatio).boundedTo(c.own)})
            expectBlockMeansAt(path, size, shown);
    }
}

// An L*a*b* TIFF of 32 x 16 pixels of `bits` (8 or 16), its left half of
// `left`, its right of `right` (L*, a*, b*), in strips of four rows or tiles
// of 16, a pixel's samples together or its planes apart; and its two colours
// as the formulas give its samples as stored.
struct LabHalves {
    QByteArray tiff;
    QRgb left;
    QRgb right;
};

LabHalves labHalves(const QString& path, int bits, bool planesApart, bool tiled, Vector left, Vector right) {
    constexpr int kWidth = 32, kHeight = 16;
    // The samples as stored: L* of 255 or 65535, a* and b* signed (in
    // 256ths at 16 bits).
    const auto stored = [bits](const Vector& lab) {
        const double most = bits == 8 ? 255 : 65535, step = bits == 8 ? 1 : 256;
        return std::array<int, 3>{static_cast<int>(std::lround(lab[0] * most / 100)),
                                  static_cast<int>(std::lround(lab[1] * step)),
                                  static_cast<int>(std::lround(lab[2] * step))};
    };
    const std::array<int, 3> halves[2] = {stored(left), stored(right)};
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CIELAB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planesApart ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
    }
    const int bytes = bits / 8;
    // Sample `s` (or all three, where `s` is -1) of the pixels [from, to) of a row.
    const auto samplesOf = [&](int s, int from, int to) {
        std::vector<unsigned char> out;
        for (int x = from; x < to; ++x)
            for (int i = s < 0 ? 0 : s; i < (s < 0 ? 3 : s + 1); ++i) {
                const int v = halves[x < kWidth / 2 ? 0 : 1][static_cast<size_t>(i)];
                for (int k = 0; k < bytes; ++k) // the machine's order, as libtiff takes them
                    out.push_back(
                        static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * (bytes == 2 ? k : 0))));
            }
        return out;
    };
    for (int s = 0; s < (planesApart ? 3 : 1); ++s) {
        const int sample = planesApart ? s : -1;
        if (tiled) {
            for (int x = 0; x < kWidth; x += 16) {
                std::vector<unsigned char> tile;
                for (int y = 0; y < 16; ++y) {
                    const std::vector<unsigned char> row = samplesOf(sample, x, x + 16);
                    tile.insert(tile.end(), row.begin(), row.end());
                }
                TIFFWriteTile(tiff, tile.data(), static_cast<uint32_t>(x), 0, 0, static_cast<uint16_t>(s));
            }
        } else {
            for (int y = 0; y < kHeight; ++y) {
                std::vector<unsigned char> row = samplesOf(sample, 0, kWidth);
                TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(s));
            }
        }
    }
    TIFFClose(tiff);
    QFile file(path);
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const auto colour = [bits](const std::array<int, 3>& v) {
        return rounded(srgbOfStored(bits, static_cast<unsigned>(v[0]), v[1], v[2]));
    };
    return {written, colour(halves[0]), colour(halves[1])};
}

// CIE L*a*b* comes out in the colours the CIE's formulas give it, of every
// layout and depth: a mid grey (L* 50) grey, not yellowish and lighter; a
// deep violet (L* 30, a* 79, b* -108) as deep and blue as the formulas make it.
TEST(ScaledTiffReader, TurnsLabIntoTheColoursOfTheCieFormulas) {
    // The formulas as the colours are known: sRGB 119 is a grey of L* 50.
    EXPECT_EQ(rounded(srgbOfLab(50, 0, 0)), qRgb(119, 119, 119));
    EXPECT_EQ(rounded(srgbOfLab(30, 79, -108)), qRgb(81, 0, 249));
    QTemporaryDir dir;
    struct Case {
        const char* kind;
        int bits;
        bool planesApart;
        bool tiled;
    };
    const Case cases[] = {
        {"8 bits, samples together", 8, false, false},
        {"8 bits, planes apart", 8, true, false},
        {"8 bits, planes apart in tiles", 8, true, true},
        {"16 bits, samples together in tiles", 16, false, true},
        {"16 bits, planes apart", 16, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const LabHalves lab = labHalves(dir.filePath(QStringLiteral("lab.tif")), c.bits, c.planesApart,
                                        c.tiled, {50, 0, 0}, {30, 79, -108});
        QBuffer buffer;
        buffer.setData(lab.tiff);
        buffer.open(QIODevice::ReadOnly);
        const auto read = ui::PictureDecoder::decode(buffer, {});
        ASSERT_EQ(read.failure, ui::BoundedImageReader::Failure::None);
        ASSERT_EQ(read.picture.size(), QSize(32, 16));
        int worst = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb want = x < 16 ? lab.left : lab.right, got = read.picture.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(got) - qRed(want)),
                                  std::abs(qGreen(got) - qGreen(want)), std::abs(qBlue(got) - qBlue(want))});
            }
        EXPECT_LE(worst, 1) << "left " << std::hex << read.picture.pixel(0, 0) << " for " << lab.left
                            << ", right " << read.picture.pixel(31, 0) << " for " << lab.right;
    }
}

// The program's own reader takes a TIFF's orientation tag from the file
// (Qt's reader is not opened on it): each of the eight turns the picture as
// Qt's reader turns it, at its own size and at a smaller one.
TEST(ScaledTiffReader, TurnsThePictureAsItsOrientationTagSaysAsQtDoes) {
    QTemporaryDir dir;
    const QImage picture = sample(40, 24).convertToFormat(QImage::Format_RGB888);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString path = dir.filePath(QStringLiteral("turned.tif"));
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.width());
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.height());
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
        for (int y = 0; y < picture.height(); ++y)
            TIFFWriteScanline(tiff, const_cast<uchar*>(picture.constScanLine(y)), static_cast<uint32_t>(y),
                              0);
        TIFFClose(tiff);
        QImageReader qt(path, "tiff");
        qt.setAutoTransform(true);
        const QImage shown = qt.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(shown.isNull());
        for (const QSize size : {shown.size(), shown.size() / 4})
            expectBlockMeansAt(path, size, shown);
    }
}

// What is no TIFF, or is cut short, gives no picture.
TEST(ScaledTiffReader, RefusesWhatIsDamaged) {
    const QByteArray whole = tiffOf(sample(40, 30).convertToFormat(QImage::Format_RGB32));
    for (const QByteArray& bytes :
         {QByteArray("II*\0", 4), whole.left(whole.size() / 2), QByteArray("not a tiff")}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        ui::ScaledTiffReader reader(buffer, 64 << 20);
        EXPECT_TRUE(reader.read(QSize(10, 10)).isNull());
    }
}

} // namespace
