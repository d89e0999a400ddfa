/*
 * Brings element pictures in from files, the clipboard or stored bytes, and turns a shown picture
 * back into bytes for storing. The three ways in share one set of decoder options, so a picture is
 * turned upright and sized for its box alike, whichever way it comes.
 */
#include "diary/elements/ElementPicture.h"

#include "diary/elements/ImageFit.h"

#include <QBuffer>
#include <QPainter>

namespace elements {
namespace {

ui::BoundedImageReader::Options options(const QSize& boxTwips) {
    ui::BoundedImageReader::Options o;
    o.autoTransform = true; // upright, as the camera says
    // Shown stretched to the box anyway.
    o.shownSize = [boxTwips](const QSize& size) {
        // The pixel size is turned into twips, fitted to the box in that unit and turned back into
        // pixels for the decoder.
        return ImageFit::pixelsOf(ImageFit::fitted(ImageFit::twipsOf(size), boxTwips));
    };
    return o;
}

} // namespace

ElementPicture::Result ElementPicture::fromFile(const QString& path, const QSize& boxTwips) {
    return ui::BoundedImageReader::fromFile(path, options(boxTwips));
}

ElementPicture::Result ElementPicture::fromClipboard(const ui::BoundedImageReader::Clipboard& held,
                                                     const QSize& boxTwips) {
    return ui::BoundedImageReader::fromClipboard(held, options(boxTwips));
}

QImage ElementPicture::fromStored(const QByteArray& bytes, const QSize& boxTwips) {
    if (bytes.isEmpty())
        return {};
    return ui::BoundedImageReader::fromData(bytes, options(boxTwips)).picture;
}

QByteArray ElementPicture::stored(const QImage& picture, const QSize& twips) {
    if (picture.isNull())
        return {};
    // Very small sizes can round down to zero pixels, and an image without area could not be
    // painted or saved, so each side is at least 1.
    const QSize pixels = ImageFit::pixelsOf(twips).expandedTo(QSize(1, 1));
    QImage canvas(pixels, QImage::Format_RGB32);
    // The format has no transparency, so see-through parts of the picture come out white.
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the canvas is
        // saved.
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
