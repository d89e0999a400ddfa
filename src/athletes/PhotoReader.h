#pragma once

#include <QImage>
#include <QString>

namespace athletes {

// Reads a photo file for the card. A photo too large to decode whole within
// the picture readers' memory limit (a phone's 8000 x 6000 JPEG) is decoded
// at the size the card stores it at; a file that claims more pixels than any
// camera makes (a decompression bomb) is refused before it is decoded.
class PhotoReader {
public:
    enum class Failure { None, Unreadable, NotAPicture };
    struct Result {
        QImage picture;
        Failure failure = Failure::None;
        QString description; // the reader's words for an unreadable file
    };

    // The most pixels a photo may claim: decoded scaled down, and decoded whole.
    static constexpr qint64 kMostScaledPixels = 250'000'000;
    static constexpr qint64 kMostWholePixels = 64'000'000;

    static Result read(const QString& path);
};

} // namespace athletes
