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
