#include "platform/ui/PictureDecoder.h"

#include "platform/ui/PictureCheck.h"
#include "platform/ui/ScaledPngReader.h"

#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

using Failure = BoundedImageReader::Failure;

PictureDecoder::Result refused(Failure failure) {
    PictureDecoder::Result result;
    result.failure = failure;
    result.number = failure == Failure::Unreadable ? 75 : 481;
    return result;
}

// `size` made no larger than `most` pixels, keeping its proportions.
QSize atMost(QSize size, qint64 most) {
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > most)
        size = (QSizeF(size) * std::sqrt(double(most) / double(pixels))).toSize();
    return size.expandedTo(QSize(1, 1));
}

// Bytes a pixel of `format` takes decoded, at least four; a value outside the
// formats Qt has (a decoder has given one it never set) is taken at the most
// any format takes.
qint64 bytesPerPixel(QImage::Format format) {
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return 16;
    return std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

qint64 pixelsOf(QSize size) {
    return qint64(size.width()) * size.height();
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
    reader.setAutoTransform(options.autoTransform);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || (look.size.isValid() && size != look.size))
        return refused(reader.error() == QImageReader::DeviceError ? Failure::Unreadable
                                                                   : Failure::NotAPicture);
    const qint64 pixels = pixelsOf(size);
    if (pixels > BoundedImageReader::kMostClaimedPixels)
        return refused(Failure::TooLarge);
    // What it takes decoded whole: four bytes a pixel, eight for 16-bit colour.
    const qint64 wholeBytes = pixels * bytesPerPixel(reader.imageFormat());
    Result result;
    qint64 mostPixels = pixels;
    if (pixels > BoundedImageReader::kMostWholePixels ||
        wholeBytes > BoundedImageReader::kMostWholePixels * 4 ||
        wholeBytes + look.bufferedBytes > kMostDecodeBytes) {
        QSize shown =
            atMost(options.shownSize ? options.shownSize(size) : size, BoundedImageReader::kMostScaledPixels)
                .boundedTo(size);
        // The decoder keeps the coefficients beside the smaller picture.
        if (pixelsOf(shown) * 4 + look.bufferedBytes > kMostDecodeBytes)
            shown = atMost(shown, (kMostDecodeBytes - look.bufferedBytes) / 4);
        mostPixels = pixelsOf(shown);
        if (look.kind == PictureCheck::Kind::Png) {
            device.seek(start);
            result.picture = ScaledPngReader::read(device, shown);
        } else if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
            reader.setScaledSize(shown);
            result.picture = reader.read();
        } else {
            return refused(Failure::TooLarge); // it could only be decoded whole
        }
    } else {
        // Whole; the readers' own allocation limit still holds.
        result.picture = reader.read();
    }
    if (result.picture.isNull())
        return refused(reader.error() == QImageReader::DeviceError ? Failure::Unreadable
                                                                   : Failure::NotAPicture);
    if (pixelsOf(result.picture.size()) > mostPixels)
        return refused(Failure::NotAPicture); // more than its header said
    return result;
}

} // namespace ui
