#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QIODevice;

namespace ui {

// The one way the program decodes a picture from outside (a file, a stored
// value of the data file), for the windows and for the documents alike,
// without letting it take the program's memory or time:
// - a file is opened only when it is a regular file (sys::InputFile);
// - a picture that claims more pixels than any camera makes is refused
//   before it is decoded (a decompression bomb claims billions), and so is
//   a progressive JPEG whose decoder would hold more than 128 MB of it;
// - one of up to kMostWholePixels is decoded whole, at its own size;
// - a larger one is decoded at the size its caller shows or keeps it at,
//   never larger than kMostScaledPixels: a PNG row by row into that size
//   (ScaledPngReader), a JPEG through the reader's own scaling; a format
//   that cannot decode smaller is refused.
class BoundedImageReader {
public:
    // TooLarge: more pixels than kMostClaimedPixels, or more than can be
    // decoded whole in a format that cannot decode smaller.
    enum class Failure { None, Unreadable, NotAPicture, TooLarge };
    struct Result {
        QImage picture;
        Failure failure = Failure::None;
        // For a file that cannot be read: its number (53, 70, 75) and the
        // Russian sentence naming it (sys::InputFile).
        int number = 0;
        QString description;
    };

    // The most pixels a picture may claim; decoded whole; decoded smaller.
    static constexpr qint64 kMostClaimedPixels = 250'000'000;
    static constexpr qint64 kMostWholePixels = 32'000'000; // 128 MB at four bytes a pixel
    static constexpr qint64 kMostScaledPixels = 8'000'000;

    struct Options {
        // For the picture's own pixel size, the size it is shown or kept at
        // when it is too large to decode whole; none: its own size.
        std::function<QSize(const QSize&)> shownSize;
        // Turned as its EXIF orientation says.
        bool autoTransform = false;
    };

    static Result fromFile(const QString& path, const Options& options);
    static Result fromFile(const QString& path) { return fromFile(path, Options()); }
    static Result fromData(const QByteArray& bytes, const Options& options);
    static Result fromData(const QByteArray& bytes) { return fromData(bytes, Options()); }
    // How a window tells a failed load: "Ошибка 53, Файл «x.bmp» не найден."
    // for a file that cannot be read, "Ошибка 481, недопустимый формат
    // изображения." for the rest; empty for none.
    static QString errorMessage(const Result& result);

    // The picture on `device`, which is open and can seek.
    static Result fromDevice(QIODevice& device, const Options& options);
};

} // namespace ui
