#include "platform/ui/BoundedImageReader.h"

#include "platform/system/InputFile.h"
#include "platform/ui/ScaledPngReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

BoundedImageReader::Result refused(BoundedImageReader::Failure failure) {
    BoundedImageReader::Result result;
    result.failure = failure;
    result.number = 481;
    return result;
}

// `size` made no larger than `most` pixels, keeping its proportions.
QSize atMost(QSize size, qint64 most) {
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > most)
        size = (QSizeF(size) * std::sqrt(double(most) / double(pixels))).toSize();
    return size.expandedTo(QSize(1, 1));
}

// What a JPEG decoder holds at once whatever size it decodes the picture at:
// a progressive JPEG, or one whose first scan leaves out a colour component,
// is kept as all its coefficients (two bytes each, 64 to a block of 8 x 8)
// until its last scan has come. 0 for one decoded as it comes, and for what
// is no JPEG. Only the markers are read, up to the first scan.
qint64 bufferedJpegBytes(QIODevice& device, qint64 start) {
    const auto at = [&device](qint64 pos, int size) {
        return device.seek(pos) ? device.read(size) : QByteArray();
    };
    const auto number = [](const QByteArray& b, int i) { return (uchar(b[i]) << 8) | uchar(b[i + 1]); };
    if (at(start, 3) != QByteArray("\xFF\xD8\xFF", 3))
        return 0;
    qint64 pos = start + 2;
    qint64 blocks = 0;
    int components = 0;
    bool progressive = false;
    for (int segment = 0; segment < 10000; ++segment) {
        const QByteArray head = at(pos, 4);
        if (head.size() < 4 || uchar(head[0]) != 0xFF)
            return 0;
        const int marker = uchar(head[1]);
        const int length = number(head, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const QByteArray sof = at(pos + 4, length - 2);
            if (sof.size() < 6)
                return 0;
            const qint64 height = number(sof, 1), width = number(sof, 3);
            components = uchar(sof[5]);
            if (sof.size() < 6 + 3 * components)
                return 0;
            int hMax = 1, vMax = 1;
            for (int c = 0; c < components; ++c) {
                hMax = std::max(hMax, uchar(sof[7 + 3 * c]) >> 4);
                vMax = std::max(vMax, uchar(sof[7 + 3 * c]) & 15);
            }
            for (int c = 0; c < components; ++c) {
                const int h = std::max(1, uchar(sof[7 + 3 * c]) >> 4),
                          v = std::max(1, uchar(sof[7 + 3 * c]) & 15);
                blocks += ((width * h / hMax + 7) / 8) * ((height * v / vMax + 7) / 8);
            }
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        } else if (marker == 0xDA) { // the first scan
            const QByteArray sos = at(pos + 4, 1);
            const bool buffered = progressive || (sos.size() == 1 && uchar(sos[0]) < components);
            return buffered ? blocks * 64 * 2 : 0;
        } else if (marker == 0xD9 || length < 2) {
            return 0;
        }
        pos += 2 + length;
    }
    return 0;
}

} // namespace

BoundedImageReader::Result BoundedImageReader::fromFile(const QString& path, const Options& options) {
    QFile file;
    if (const auto refusal = sys::InputFile::open(file, path); refusal != sys::InputFile::Refusal::None) {
        Result result;
        result.failure = Failure::Unreadable;
        result.number = sys::InputFile::number(refusal);
        result.description = sys::InputFile::message(refusal, path);
        return result;
    }
    Result result = fromDevice(file, options);
    if (result.failure == Failure::Unreadable)
        result.description =
            QStringLiteral("Не удалось прочитать файл «%1».").arg(QFileInfo(path).fileName());
    return result;
}

BoundedImageReader::Result BoundedImageReader::fromData(const QByteArray& bytes, const Options& options) {
    if (bytes.isEmpty())
        return refused(Failure::NotAPicture);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return fromDevice(buffer, options);
}

QString BoundedImageReader::errorMessage(const Result& result) {
    switch (result.failure) {
    case Failure::None:
        return {};
    case Failure::Unreadable:
        return QStringLiteral("Ошибка %1, %2").arg(result.number).arg(result.description);
    case Failure::NotAPicture:
    case Failure::TooLarge:
        break;
    }
    return QStringLiteral("Ошибка 481, недопустимый формат изображения.");
}

BoundedImageReader::Result BoundedImageReader::fromDevice(QIODevice& device, const Options& options) {
    const qint64 start = device.pos();
    const bool png = device.peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
    const qint64 buffered = bufferedJpegBytes(device, start);
    device.seek(start);
    if (buffered > kMostWholePixels * 4)
        return refused(Failure::TooLarge);
    QImageReader reader(&device);
    reader.setAutoTransform(options.autoTransform);
    const QSize size = reader.size();
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    // What it takes decoded whole: four bytes a pixel, eight for 16-bit colour.
    const int depth = reader.imageFormat() == QImage::Format_Invalid
                          ? 32
                          : QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    const qint64 wholeBytes = pixels * std::max(4, depth / 8);
    Result result;
    if (pixels > kMostWholePixels || wholeBytes > kMostWholePixels * 4) {
        if (pixels > kMostClaimedPixels)
            return refused(Failure::TooLarge);
        const QSize shown =
            atMost(options.shownSize ? options.shownSize(size) : size, kMostScaledPixels).boundedTo(size);
        if (png) {
            device.seek(start);
            result.picture = ScaledPngReader::read(device, shown);
        } else if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
            reader.setScaledSize(shown);
            result.picture = reader.read();
        } else {
            return refused(Failure::TooLarge); // it could only be decoded whole
        }
    } else {
        // Whole; a size the reader could not tell beforehand is still held
        // to the readers' allocation limit.
        result.picture = reader.read();
    }
    if (result.picture.isNull()) {
        result = refused(Failure::NotAPicture);
        if (reader.error() == QImageReader::DeviceError) {
            result.failure = Failure::Unreadable; // fromFile names the file
            result.number = 75;
        }
    }
    return result;
}

} // namespace ui
