#include "athletes/PhotoReader.h"

#include "athletes/PhotoFit.h"

#include <QImageReader>

namespace athletes {

PhotoReader::Result PhotoReader::read(const QString& path) {
    QImageReader reader(path);
    // The card keeps the photo at the size it shows it at.
    return ui::BoundedImageReader::read(
        reader, [](const QSize& size) { return PhotoFit::pixels(PhotoFit::box(size)).size(); });
}

} // namespace athletes
