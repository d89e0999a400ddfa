#include "diary/elements/ElementPicture.h"

#include "diary/elements/ImageFit.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace elements {
namespace {

ElementPicture::Result read(QImageReader& reader, const QSize& boxTwips) {
    // Shown stretched to the box anyway.
    return ui::BoundedImageReader::read(reader, [&boxTwips](const QSize& size) {
        return ImageFit::pixelsOf(ImageFit::fitted(ImageFit::twipsOf(size), boxTwips));
    });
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
