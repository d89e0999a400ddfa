#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QImageReader;

namespace ui {

// Decodes a picture from outside (a file, a stored value) without letting it
// take the program's memory. One too large to decode whole within the image
// readers' allocation limit (a phone's 8000 x 6000 JPEG) is decoded at the
// size its caller will show it at; one that claims more pixels than any camera
// makes (a decompression bomb) is refused before it is decoded.
class BoundedImageReader {
public:
    enum class Failure { None, Unreadable, NotAPicture };
    struct Result {
        QImage picture;
        Failure failure = Failure::None;
        QString description; // the reader's words for an unreadable file
    };

    // The most pixels a picture may claim: decoded scaled down, and decoded whole.
    static constexpr qint64 kMostScaledPixels = 250'000'000;
    static constexpr qint64 kMostWholePixels = 64'000'000;

    // `shownSize` gives, for the picture's full pixel size, the pixel size it
    // is kept or shown at.
    static Result read(QImageReader& reader, const std::function<QSize(const QSize&)>& shownSize);
};

} // namespace ui
