#include "athletes/PhotoReader.h"

#include "athletes/PhotoFit.h"

#include <QImageReader>

namespace athletes {
namespace {

constexpr qint64 kBytesPerPixel = 4; // what a decoded colour picture takes
constexpr qint64 kMegabyte = 1024 * 1024;

bool fitsLimit(const QSize& size) {
    const int limit = QImageReader::allocationLimit();
    return limit <= 0 || qint64(size.width()) * size.height() * kBytesPerPixel <= qint64(limit) * kMegabyte;
}

} // namespace

PhotoReader::Result PhotoReader::read(const QString& path) {
    Result result;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !fitsLimit(size)) {
        const qint64 pixels = qint64(size.width()) * size.height();
        if (reader.supportsOption(QImageIOHandler::ScaledSize) && pixels <= kMostScaledPixels) {
            // The card keeps the photo at the size it shows it at; decoding
            // no more than that keeps the memory small.
            reader.setScaledSize(PhotoFit::pixels(PhotoFit::box(size)).size());
        } else if (pixels <= kMostWholePixels) {
            reader.setAllocationLimit(static_cast<int>(pixels * kBytesPerPixel / kMegabyte + 1));
        } else {
            result.failure = Failure::NotAPicture;
            return result;
        }
    }
    result.picture = reader.read();
    if (!result.picture.isNull())
        return result;
    const auto error = reader.error();
    result.failure = error == QImageReader::FileNotFoundError || error == QImageReader::DeviceError
                         ? Failure::Unreadable
                         : Failure::NotAPicture;
    result.description = reader.errorString();
    return result;
}

} // namespace athletes
