#include "athletes/PhotoReader.h"

#include "athletes/PhotoFit.h"

namespace athletes {

namespace {

ui::BoundedImageReader::Options options() {
    ui::BoundedImageReader::Options o;
    // A phone stores a photo taken upright on its side and says so.
    o.autoTransform = true;
    // The card keeps the photo at the size it shows it at.
    o.shownSize = [](const QSize& size) { return PhotoFit::pixels(PhotoFit::box(size)).size(); };
    return o;
}

} // namespace

PhotoReader::Result PhotoReader::read(const QString& path) {
    return ui::BoundedImageReader::fromFile(path, options());
}

PhotoReader::Result PhotoReader::fromClipboard(const ui::BoundedImageReader::Clipboard& held) {
    return ui::BoundedImageReader::fromClipboard(held, options());
}

QImage PhotoReader::fromStored(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    return ui::BoundedImageReader::fromData(bytes, options()).picture;
}

} // namespace athletes
