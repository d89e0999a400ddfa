#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace ui {

// The one way the program decodes a picture from outside (a file, a stored
// value of the data file, another program's picture on the clipboard), for
// the windows and for the documents alike, within 2 seconds of processor
// time and 200 MB whatever its bytes, and never in a way that can end the
// program:
// - a file is opened only when it is a regular file (sys::InputFile), and
//   decoded by the helper velkora-picture (PictureProcess), out of the
//   program's process and within its limits, as is a stored value that is
//   not the program's own plain bitmap; the program takes back only checked
//   pixels. A stored plain bitmap, the form in which the program stores
//   every picture, is decoded in the program (no process on every athlete
//   shown), its rows checked to lie within its bytes first;
// - the decoding (PictureDecoder) reads the structure first and trusts no
//   size a file or a decoder declares unchecked: a PNG chunk longer than the
//   file or than 8 MB, a JPEG of more scans than any camera writes, a picture
//   that claims more pixels than any camera makes (a decompression bomb
//   claims billions), a progressive JPEG whose decoder would hold more than
//   150 MB of it (a camera's 50 megapixels) are refused before they are
//   decoded;
// - a picture is decoded at the size its caller shows or keeps it at
//   (Options::shownSize), never larger: a JPEG by its decoder's own reduced
//   decoding (an eighth, a quarter, a half), a PNG row by row into that size
//   (ScaledPngReader), the other formats decoded whole and made smaller, so a
//   phone's photo for the card costs a fraction of its whole decoding. Asked
//   for its own size, one of up to kMostWholePixels is decoded whole, a
//   larger one at kMostScaledPixels; one a format can only decode whole
//   beyond the bounds is refused;
// - turned by its EXIF orientation, it is turned once small.
// Only BMP, GIF, JPEG, PNG and TIFF are pictures, told by their bytes.
class BoundedImageReader {
public:
    // TooLarge: more pixels than kMostClaimedPixels, more than can be
    // decoded whole in a format that cannot decode smaller, or more work
    // than the bounds allow. TimedOut: the helper ran past its processor
    // time or the longest wait, which a valid picture does only on a machine
    // far too busy; its description names the picture.
    enum class Failure { None, Unreadable, NotAPicture, TooLarge, TimedOut };
    struct Result {
        QImage picture;
        Failure failure = Failure::None;
        // For a file that cannot be read: its number (53, 70, 75) and the
        // Russian sentence naming it (sys::InputFile); 53 too when the
        // picture helper is missing. For a picture stopped for time, the
        // sentence that says so.
        int number = 0;
        QString description;
    };

    // The most pixels a picture may claim; decoded whole; decoded smaller.
    static constexpr qint64 kMostClaimedPixels = 250'000'000;
    static constexpr qint64 kMostWholePixels = 32'000'000; // 128 MB at four bytes a pixel
    static constexpr qint64 kMostScaledPixels = 8'000'000;

    struct Options {
        // For the picture's own pixel size (as it stands turned), the size it
        // is shown or kept at; none: its own size. No larger picture comes
        // back.
        std::function<QSize(const QSize&)> shownSize;
        // Turned as its EXIF orientation says.
        bool autoTransform = false;
    };

    static Result fromFile(const QString& path, const Options& options);
    static Result fromFile(const QString& path) { return fromFile(path, Options()); }
    static Result fromData(const QByteArray& bytes, const Options& options);
    static Result fromData(const QByteArray& bytes) { return fromData(bytes, Options()); }
    // The picture on the clipboard, for the paste commands: a null picture
    // and no failure when it holds none. A picture another program put there
    // comes as the bytes of a format (image/png, image/jpeg, …) and is
    // decoded as a stored value is, never by the clipboard's own conversion
    // in the program; of the formats offered, the first the program reads in
    // the order PNG, BMP, JPEG, TIFF, GIF. One this program copied is a
    // picture already.
    // The clipboard lives on the window's thread: what it holds of a picture
    // is taken there (clipboard()), and decoded on any thread, so that a
    // large picture is decoded off the window's thread as a file is.
    struct Clipboard {
        // Another program's picture, in the format chosen.
        QByteArray bytes;
        // A picture offered only in formats the program does not read.
        bool unreadable = false;
        // A picture this program copied.
        QImage own;
    };
    static Clipboard clipboard();
    static Result fromClipboard(const Clipboard& held, const Options& options);
    static Result fromClipboard(const Options& options) { return fromClipboard(clipboard(), options); }
    static Result fromClipboard() { return fromClipboard(Options()); }
    // How a window tells a failed load: "Ошибка 53, Файл «x.bmp» не найден."
    // for a file that cannot be read, the sentence of a picture stopped for
    // time, "Ошибка 481, недопустимый формат изображения." for the rest;
    // empty for none.
    static QString errorMessage(const Result& result);
    // "<what> не прочитан за отведённое время…", `what` naming the picture
    // ("Рисунок «IMG_0001.jpg»", "Сохранённый рисунок").
    static QString timedOutMessage(const QString& what);
};

} // namespace ui
