#include "platform/ui/PictureDecoder.h"

#include "platform/ui/PictureCheck.h"
#include "platform/ui/ScaledPngReader.h"

#include <QIODevice>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

using Failure = BoundedImageReader::Failure;
using Turn = QImageIOHandler::Transformations;

PictureDecoder::Result refused(Failure failure) {
    PictureDecoder::Result result;
    result.failure = failure;
    result.number = failure == Failure::Unreadable ? 75 : 481;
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

// Bytes a pixel of `format` takes decoded, at least four. GIF's reader names
// no format before it decodes: it decodes into four bytes a pixel and may keep
// a second copy for a frame that restores what lay under it. A value outside
// the formats Qt has (a decoder has given one it never set) is taken at the
// most any format takes.
qint64 bytesPerPixel(PictureCheck::Kind kind, QImage::Format format) {
    if (format > QImage::Format_Invalid && format < QImage::NImageFormats)
        return std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
    return kind == PictureCheck::Kind::Gif ? 8 : 16;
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

} // namespace

PictureDecoder::Result PictureDecoder::decode(QIODevice& device, const Options& options) {
    const qint64 start = device.pos();
    const PictureCheck::Look look = PictureCheck::look(device);
    switch (look.verdict) {
    case PictureCheck::Verdict::Readable:
        break;
    case PictureCheck::Verdict::Damaged:
        return refused(Failure::NotAPicture);
    case PictureCheck::Verdict::TooLarge:
        return refused(Failure::TooLarge);
    case PictureCheck::Verdict::Unreadable:
        return refused(Failure::Unreadable);
    }
    if (look.bufferedBytes > kMostBufferedBytes)
        return refused(Failure::TooLarge);

    QImageReader reader(&device, PictureCheck::formatName(look.kind));
    reader.setAutoDetectImageFormat(false); // no other decoder is tried on the bytes
    // The picture is turned here, once it has its size: a small picture is
    // quicker to turn, and the turned copy is small too.
    reader.setAutoTransform(false);
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty() || (look.size.isValid() && own != look.size))
        return refused(reader.error() == QImageReader::DeviceError ? Failure::Unreadable
                                                                   : Failure::NotAPicture);
    const qint64 pixels = pixelsOf(own);
    if (pixels > BoundedImageReader::kMostClaimedPixels)
        return refused(Failure::TooLarge);
    const Turn turn = options.autoTransform ? reader.transformation() : Turn(QImageIOHandler::TransformationNone);
    const bool sideways = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const auto ownWay = [sideways](QSize size) { return sideways ? size.transposed() : size; };

    // The size the caller shows or keeps it at, as it stands once turned.
    const QSize shown = ownWay(own);
    QSize target =
        ownWay((options.shownSize ? options.shownSize(shown) : shown).boundedTo(shown).expandedTo(QSize(1, 1)));

    const qint64 wholeBytes = pixels * bytesPerPixel(look.kind, reader.imageFormat());
    const qint64 turnedCopy = turn != QImageIOHandler::TransformationNone ? 1 : 0;
    // A PNG is decoded row by row into a smaller picture; an interlaced one
    // keeps sums for every pixel of it, so only into a small one.
    const auto pngRows = [&look](QSize size) {
        return look.kind == PictureCheck::Kind::Png &&
               (!look.interlaced || pixelsOf(size) <= ScaledPngReader::kMostInterlacedPixels);
    };
    // What a decoding at `size` holds at once: a JPEG decoder decodes at an
    // eighth, a quarter or a half of the size first, a PNG row by row into
    // the smaller picture, the other readers decode the picture whole before
    // it is made smaller; the coefficients a JPEG decoder keeps; the turned
    // copy.
    const auto held = [&](QSize size) -> qint64 {
        const qint64 result = pixelsOf(size) * 4;
        if (size == own)
            return wholeBytes * (1 + turnedCopy) + look.bufferedBytes;
        if (pngRows(size))
            return result * (2 + turnedCopy);
        if (look.kind == PictureCheck::Kind::Jpeg)
            return std::min(pixels, 4 * pixelsOf(size) + pixels / 64) * 4 + result * (1 + turnedCopy) +
                   look.bufferedBytes;
        return wholeBytes + result * (1 + turnedCopy) + look.bufferedBytes;
    };
    if (target == own && (pixels > BoundedImageReader::kMostWholePixels ||
                          wholeBytes > BoundedImageReader::kMostWholePixels * 4 || held(own) > kMostDecodeBytes))
        target = atMost(own, BoundedImageReader::kMostScaledPixels);
    // A decoder that decodes smaller is given a smaller size until it fits;
    // one that decodes the picture whole first cannot be helped.
    for (int tries = 0; tries < 32 && held(target) > kMostDecodeBytes && target != QSize(1, 1); ++tries)
        target = atMost(target, pixelsOf(target) * 3 / 4);
    if (held(target) > kMostDecodeBytes)
        return refused(Failure::TooLarge);

    Result result;
    if (target == own) {
        result.picture = reader.read(); // the readers' own allocation limit still holds
    } else if (pngRows(target)) {
        device.seek(start);
        result.picture = ScaledPngReader::read(device, target);
    } else {
        reader.setScaledSize(target);
        result.picture = reader.read();
    }
    if (result.picture.isNull())
        return refused(reader.error() == QImageReader::DeviceError ? Failure::Unreadable
                                                                   : Failure::NotAPicture);
    if (result.picture.width() > target.width() || result.picture.height() > target.height())
        return refused(Failure::NotAPicture); // larger than it was asked for
    result.picture = turned(std::move(result.picture), turn);
    return result;
}

} // namespace ui
