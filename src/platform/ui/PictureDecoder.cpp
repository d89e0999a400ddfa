#include "platform/ui/PictureDecoder.h"

#include "platform/ui/PictureCheck.h"
#include "platform/ui/PixelBlocks.h"
#include "platform/ui/ScaledPngReader.h"
#include "platform/ui/ScaledTiffReader.h"

#include <QIODevice>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
namespace {

using Failure = BoundedImageReader::Failure;
using Turn = QImageIOHandler::Transformations;
using Kind = PictureCheck::Kind;

PictureDecoder::Result refused(Failure failure, QSize size = {}) {
    PictureDecoder::Result result;
    result.failure = failure;
    result.number = failure == Failure::Unreadable ? 75 : failure == Failure::NotAPicture ? 481 : 0;
    if (failure == Failure::TooLarge)
        result.size = size;
    return result;
}

qint64 pixelsOf(QSize size) {
    return qint64(size.width()) * size.height();
}

// `size` made no larger than `most` pixels, keeping its proportions.
QSize atMost(QSize size, qint64 most) {
    const qint64 pixels = pixelsOf(size);
    if (pixels > most)
        size = (QSizeF(size) * std::sqrt(double(most) / double(pixels))).toSize();
    return size.expandedTo(QSize(1, 1));
}

bool known(QImage::Format format) {
    return format > QImage::Format_Invalid && format < QImage::NImageFormats;
}

// Bytes a pixel of `format` takes decoded. GIF's reader names no format
// before it decodes: it decodes into four bytes a pixel (and keeps a second
// copy of what lies under a first picture that is to be undone, which the
// check tells). A value outside the formats Qt has (a decoder has given one
// it never set) is taken at the most any format takes.
qint64 bytesPerPixel(Kind kind, QImage::Format format) {
    if (known(format))
        return std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
    return kind == Kind::Gif ? 4 : 16;
}

bool deep(QImage::Format format) {
    return known(format) && QImage::toPixelFormat(format).bitsPerPixel() > 32;
}

// Turned as the picture's orientation says: mirrored, flipped, then a
// quarter turn clockwise, as Qt's readers turn it.
QImage turned(QImage picture, Turn turn) {
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        picture = picture.mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                                   turn.testFlag(QImageIOHandler::TransformationFlip));
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        picture = picture.transformed(QTransform().rotate(90));
    return picture;
}

// The turn a TIFF's orientation tag (as EXIF's) asks for, as Qt's reader
// tells it.
Turn turnOf(int orientation) {
    switch (orientation) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    case 5:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

// The sums of the red, green, blue and alpha (premultiplied) of each block
// of the rows [top, bottom) of `whole`, `columns` its blocks along a row;
// `channels` gives a pixel's.
template <typename Channels>
void addBlocks(const QImage& whole, std::uint32_t top, std::uint32_t bottom,
               const std::vector<std::uint32_t>& columns, std::uint64_t* sums, Channels channels) {
    for (std::uint32_t y = top; y < bottom; ++y) {
        const uchar* line = whole.constScanLine(static_cast<int>(y));
        for (size_t tx = 0; tx + 1 < columns.size(); ++tx) {
            std::uint64_t* s = sums + tx * 4;
            for (std::uint32_t x = columns[tx]; x < columns[tx + 1]; ++x)
                channels(line, x, s);
        }
    }
}

// A picture decoded whole made smaller: each pixel of the result the mean of
// the block of pixels it stands for, as a TIFF or a PNG read by rows is made
// smaller, from 32 bits a pixel (converted where it stands from another
// form), or 64 where it is deeper. (Qt's smooth scaling reads outside the
// picture, and gives wrong colours, where a side is hundreds of thousands of
// pixels long, as a BMP's may be.)
QImage smaller(QImage whole, QSize target) {
    const bool alpha = whole.hasAlphaChannel();
    const bool wide = deep(whole.format());
    if (wide)
        whole.convertTo(QImage::Format_RGBA64_Premultiplied);
    else if (whole.format() != QImage::Format_RGB32 && whole.format() != QImage::Format_ARGB32 &&
             whole.format() != QImage::Format_ARGB32_Premultiplied)
        whole.convertTo(QImage::Format_ARGB32_Premultiplied);
    QImage small(target, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (whole.isNull() || small.isNull())
        return {};
    const std::vector<std::uint32_t> columns =
        pixelBlocks(static_cast<std::uint32_t>(whole.width()), target.width());
    const std::vector<std::uint32_t> rows =
        pixelBlocks(static_cast<std::uint32_t>(whole.height()), target.height());
    std::vector<std::uint64_t> sums(size_t(target.width()) * 4);
    const auto add = [](std::uint64_t* s, QRgb p) {
        s[0] += qRed(p), s[1] += qGreen(p), s[2] += qBlue(p), s[3] += qAlpha(p);
    };
    for (int ty = 0; ty < target.height(); ++ty) {
        std::fill(sums.begin(), sums.end(), 0);
        const std::uint32_t top = rows[size_t(ty)], bottom = rows[size_t(ty) + 1];
        if (wide)
            addBlocks(whole, top, bottom, columns, sums.data(),
                      [](const uchar* line, std::uint32_t x, std::uint64_t* s) {
                          const QRgba64 p = reinterpret_cast<const QRgba64*>(line)[x];
                          s[0] += p.red(), s[1] += p.green(), s[2] += p.blue(), s[3] += p.alpha();
                      });
        else if (whole.format() == QImage::Format_ARGB32)
            addBlocks(whole, top, bottom, columns, sums.data(),
                      [&add](const uchar* line, std::uint32_t x, std::uint64_t* s) {
                          add(s, qPremultiply(reinterpret_cast<const QRgb*>(line)[x]));
                      });
        else
            addBlocks(whole, top, bottom, columns, sums.data(),
                      [&add](const uchar* line, std::uint32_t x, std::uint64_t* s) {
                          add(s, reinterpret_cast<const QRgb*>(line)[x]);
                      });
        auto* out = reinterpret_cast<QRgb*>(small.scanLine(ty));
        for (int tx = 0; tx < target.width(); ++tx) {
            // (A level of 16 bits is a 257th of one of 8.)
            const std::uint64_t n = std::uint64_t(columns[size_t(tx) + 1] - columns[size_t(tx)]) *
                                    (bottom - top) * (wide ? 257 : 1);
            const std::uint64_t* s = sums.data() + size_t(tx) * 4;
            const auto mean = [n](std::uint64_t sum) { return static_cast<int>((sum + n / 2) / n); };
            out[tx] = qRgba(mean(s[0]), mean(s[1]), mean(s[2]), alpha ? mean(s[3]) : 255);
        }
    }
    return small;
}

// The size Qt's JPEG reader has libjpeg decode at for `target`: M/8 of its
// own, M the least whole number of eighths that is not smaller than the
// target along its shorter scale, counted as the reader counts it.
QSize jpegDecodedAt(QSize own, QSize target) {
    const double f = std::min(double(own.width()) / target.width(), double(own.height()) / target.height());
    const int eighths = std::clamp(static_cast<int>(std::ceil(8 / f)), 1, 8);
    return {static_cast<int>((qint64(own.width()) * eighths + 7) / 8),
            static_cast<int>((qint64(own.height()) * eighths + 7) / 8)};
}

} // namespace

PictureDecoder::Result PictureDecoder::decode(QIODevice& device, const Options& options, qint64 memory) {
    const qint64 start = device.pos();
    const PictureCheck::Look look = PictureCheck::look(device);
    switch (look.verdict) {
    case PictureCheck::Verdict::Readable:
        break;
    case PictureCheck::Verdict::Damaged:
        return refused(Failure::NotAPicture);
    case PictureCheck::Verdict::TooLarge:
        return refused(Failure::TooLarge, look.size);
    case PictureCheck::Verdict::Unreadable:
        return refused(Failure::Unreadable);
    }

    // A TIFF is read a band of rows at a time into a smaller picture;
    // libtiff allocates nothing larger than the memory given. At its own size
    // too: Qt's reader refuses a picture smaller than one of its tiles, and
    // reads only the first plane of a 16-bit one whose planes lie apart. Qt's
    // reader is then not opened on it: it would read the file's tags once
    // more, and keep them (an editor's own may be hundreds of megabytes).
    std::unique_ptr<ScaledTiffReader> tiff;
    if (look.kind == Kind::Tiff) {
        device.seek(start);
        tiff = std::make_unique<ScaledTiffReader>(device, memory);
        if (tiff->damaged())
            return refused(Failure::NotAPicture);
        if (!tiff->size().isValid())
            tiff.reset(); // a TIFF only Qt reads: decoded whole
        device.seek(start);
    }
    std::unique_ptr<QImageReader> reader;
    const auto failed = [&reader] {
        return refused(reader && reader->error() == QImageReader::DeviceError ? Failure::Unreadable
                                                                              : Failure::NotAPicture);
    };
    QSize own;
    Turn turn = QImageIOHandler::TransformationNone;
    if (tiff) {
        own = tiff->size();
        if (options.autoTransform)
            turn = turnOf(tiff->orientation());
    } else {
        reader = std::make_unique<QImageReader>(&device, PictureCheck::formatName(look.kind));
        reader->setAutoDetectImageFormat(false); // no other decoder is tried on the bytes
        // The picture is turned here, once it has its size: a small picture
        // is quicker to turn, and the turned copy is small too.
        reader->setAutoTransform(false);
        own = reader->size();
        if (!own.isValid() || own.isEmpty() || (look.size.isValid() && own != look.size))
            return failed();
        if (options.autoTransform)
            turn = reader->transformation();
    }
    const bool sideways = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const auto ownWay = [sideways](QSize size) { return sideways ? size.transposed() : size; };
    // The size as it stands once turned, as the caller knows the picture.
    const QSize shown = ownWay(own);
    const qint64 pixels = pixelsOf(own);
    if (pixels > BoundedImageReader::kMostClaimedPixels)
        return refused(Failure::TooLarge, shown);

    // The size the caller shows or keeps it at.
    QSize target = ownWay(
        (options.shownSize ? options.shownSize(shown) : shown).boundedTo(shown).expandedTo(QSize(1, 1)));

    const QImage::Format format = reader ? reader->imageFormat() : QImage::Format_Invalid;
    const qint64 wholeBytes = pixels * bytesPerPixel(look.kind, format);
    // What lies under a GIF's first picture, kept while it is decoded.
    const qint64 underFirst = look.keepsUnderFirst ? pixels * 4 : 0;
    const bool turns = turn != QImageIOHandler::TransformationNone;
    // Where the picture is decoded smaller than its own size, and how.
    enum class Way { Whole, JpegScaled, PngRows, TiffRows, WholeThenSmaller };
    const auto way = [&](QSize size) {
        if (size == own && wholeBytes <= memory && !tiff)
            return Way::Whole;
        switch (look.kind) {
        case Kind::Jpeg:
            return Way::JpegScaled;
        case Kind::Png:
            return Way::PngRows;
        case Kind::Tiff:
            return tiff ? Way::TiffRows : Way::WholeThenSmaller;
        default:
            return Way::WholeThenSmaller;
        }
    };
    // What a decoding at `size` holds at once, the turned copy included.
    const auto held = [&](QSize size) -> qint64 {
        const qint64 result = pixelsOf(size) * 4;
        const qint64 turnedCopy = turns ? result : 0;
        // A JPEG decoder keeps the coefficients of a progressive picture (a
        // little more than counted: its blocks are padded out), and rows of
        // samples as it works. It lets them go once the last row is
        // decoded, before the picture is scaled or turned: what it holds at
        // once is the most of each step's.
        const qint64 jpegOwn =
            look.kind == Kind::Jpeg ? look.bufferedBytes / 32 * 33 + qint64(own.width()) * 64 : 0;
        switch (way(size)) {
        case Way::Whole:
            return std::max(wholeBytes + jpegOwn + underFirst, turns ? 2 * wholeBytes : 0) + (1 << 20);
        case Way::JpegScaled: {
            // Decoded at M/8 of its size (a byte a pixel for grey, else
            // four), then scaled where that is not the size asked (a grey
            // one converted to colour first), then turned.
            const QSize at = jpegDecodedAt(own, size);
            const qint64 decoded = pixelsOf(at);
            const bool grey = look.components == 1;
            const qint64 decoding = jpegOwn + decoded * (grey ? 1 : 4);
            const qint64 scaling = at == size ? 0 : decoded * (grey ? 5 : 4) + result;
            return std::max({decoding, scaling, 2 * turnedCopy}) + (1 << 20);
        }
        case Way::PngRows:
            return ScaledPngReader::heldBytes(own, size, look.interlaced, look.components) + turnedCopy;
        case Way::TiffRows:
            return tiff->heldBytes(size) + turnedCopy;
        case Way::WholeThenSmaller:
            break;
        }
        // Whole, converted where it stands to 32 or 64 bits a pixel, or
        // copied where it is of another depth; its blocks' sums, and the
        // result.
        const qint64 convertedTo = deep(format) ? 8 : 4;
        const qint64 copy = bytesPerPixel(look.kind, format) == convertedTo ? 0 : pixels * convertedTo;
        const qint64 sums = qint64(size.width()) * 4 * 8;
        return wholeBytes + underFirst + copy + sums + result + turnedCopy + (1 << 20);
    };
    if (target == own && (pixels > BoundedImageReader::kMostWholePixels || held(own) > memory))
        target = atMost(own, BoundedImageReader::kMostScaledPixels);
    // A decoder that decodes smaller is given a smaller size until it fits;
    // one that decodes the picture whole first cannot be helped.
    for (int tries = 0; tries < 64 && held(target) > memory && target != QSize(1, 1); ++tries)
        target = atMost(target, pixelsOf(target) * 3 / 4);
    if (held(target) > memory)
        return refused(Failure::TooLarge, shown);

    Result result;
    switch (way(target)) {
    case Way::Whole:
        result.picture = reader->read();
        break;
    case Way::JpegScaled:
        reader->setScaledSize(target);
        result.picture = reader->read();
        break;
    case Way::PngRows:
        device.seek(start);
        result.picture = ScaledPngReader::read(device, target);
        break;
    case Way::TiffRows:
        result.picture = tiff->read(target);
        break;
    case Way::WholeThenSmaller:
        result.picture = reader->read();
        if (!result.picture.isNull() && result.picture.size() == own)
            result.picture = smaller(std::move(result.picture), target);
        break;
    }
    if (result.picture.isNull())
        return failed();
    if (result.picture.width() > target.width() || result.picture.height() > target.height())
        return refused(Failure::NotAPicture); // larger than it was asked for
    result.picture = turned(std::move(result.picture), turn);
    return result;
}

} // namespace ui
