#include "platform/ui/BoundedImageReader.h"

#include <QImageReader>

namespace ui {
namespace {

constexpr qint64 kBytesPerPixel = 4; // what a decoded colour picture takes
constexpr qint64 kMegabyte = 1024 * 1024;

bool fitsLimit(const QSize& size) {
    const int limit = QImageReader::allocationLimit();
    return limit <= 0 || qint64(size.width()) * size.height() * kBytesPerPixel <= qint64(limit) * kMegabyte;
}

} // namespace

BoundedImageReader::Result BoundedImageReader::read(QImageReader& reader,
                                                    const std::function<QSize(const QSize&)>& shownSize) {
    Result result;
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !fitsLimit(size)) {
        const qint64 pixels = qint64(size.width()) * size.height();
        if (reader.supportsOption(QImageIOHandler::ScaledSize) && pixels <= kMostScaledPixels) {
            // Decoding no more than what is shown keeps the memory small.
            reader.setScaledSize(shownSize(size));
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

} // namespace ui
