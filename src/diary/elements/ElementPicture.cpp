#include "diary/elements/ElementPicture.h"

#include "diary/elements/ImageFit.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace elements {
namespace {

constexpr qint64 kBytesPerPixel = 4;
constexpr qint64 kMegabyte = 1024 * 1024;

bool fitsLimit(const QSize& size) {
    const int limit = QImageReader::allocationLimit();
    return limit <= 0 || qint64(size.width()) * size.height() * kBytesPerPixel <= qint64(limit) * kMegabyte;
}

ElementPicture::Result read(QImageReader& reader, const QSize& boxTwips) {
    ElementPicture::Result result;
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !fitsLimit(size)) {
        const qint64 pixels = qint64(size.width()) * size.height();
        if (reader.supportsOption(QImageIOHandler::ScaledSize) &&
            pixels <= ElementPicture::kMostScaledPixels) {
            // Shown stretched to the box anyway: decoding no more keeps the memory small.
            reader.setScaledSize(ImageFit::pixelsOf(ImageFit::fitted(ImageFit::twipsOf(size), boxTwips)));
        } else if (pixels <= ElementPicture::kMostWholePixels) {
            reader.setAllocationLimit(static_cast<int>(pixels * kBytesPerPixel / kMegabyte + 1));
        } else {
            result.failure = ElementPicture::Failure::NotAPicture;
            return result;
        }
    }
    result.picture = reader.read();
    if (!result.picture.isNull())
        return result;
    const auto error = reader.error();
    result.failure = error == QImageReader::FileNotFoundError || error == QImageReader::DeviceError
                         ? ElementPicture::Failure::Unreadable
                         : ElementPicture::Failure::NotAPicture;
    result.description = reader.errorString();
    return result;
}

} // namespace

ElementPicture::Result ElementPicture::fromFile(const QString& path, const QSize& boxTwips) {
    QImageReader reader(path);
    return read(reader, boxTwips);
}

QImage ElementPicture::fromStored(const QByteArray& bytes, const QSize& boxTwips) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader, boxTwips).picture;
}

QByteArray ElementPicture::stored(const QImage& picture, const QSize& twips) {
    if (picture.isNull())
        return {};
    const QSize pixels = ImageFit::pixelsOf(twips).expandedTo(QSize(1, 1));
    QImage canvas(pixels, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter g(&canvas);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(canvas.rect(), picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvas.save(&buffer, "BMP");
    return bytes;
}

} // namespace elements
