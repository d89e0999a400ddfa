#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

namespace ui {

// The one way the program decodes a picture from outside (a file, a stored
// value of the data file, another program's picture on the clipboard), for
// the windows and for the documents alike, whatever its bytes, and never in a
// way that can end the program:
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
//   claims billions) are refused before they are decoded, and so is a
//   picture whose decoding would hold more memory than the helper has;
// - a picture is decoded at the size its caller shows or keeps it at
//   (Options::shownSize), never larger: a JPEG by its decoder's own reduced
//   decoding (an eighth to seven eighths), a PNG and a TIFF row by row into
//   that size (ScaledPngReader, ScaledTiffReader), GIF and BMP decoded whole
//   and made smaller, so a phone's photo for the card costs a fraction of
//   its whole decoding. Asked for its own size, one of up to
//   kMostWholePixels is decoded whole, a larger one at kMostScaledPixels;
// - turned by its EXIF orientation, it is turned once small;
// - the user may stop a long wait (the wait box's "Остановить", through
//   sys::Stop): the helper ends at once and the picture is Stopped.
// Only BMP, GIF, JPEG, PNG and TIFF are pictures, told by their bytes.
class BoundedImageReader {
public:
    // TooLarge: more pixels than kMostClaimedPixels, a decoding that would
    // hold more memory than the helper has (or a helper whose memory ran
    // out), more work than the bounds allow. TimedOut: the helper ran past
    // its processor time, which only a decoder that never ends does, or the
    // longest wait. Stopped: the user stopped the wait (sys::Stop), or had
    // stopped the pictures still to come; nothing is said of it.
    enum class Failure { None, Unreadable, NotAPicture, TooLarge, TimedOut, Stopped };
    struct Result {
        QImage picture;
        Failure failure = Failure::None;
        // For a file that cannot be read: its number (53, 70, 75) and the
        // Russian sentence naming it (sys::InputFile); 53 too when the
        // picture helper is missing. For a picture too large or stopped for
        // time, the sentence that names it.
        int number = 0;
        QString description;
        // For a picture too large: its size as it stands turned, where it
        // is known.
        QSize size;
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
    // Whether fromData decodes `bytes` in the program, in a blink (the
    // program's own plain bitmap, or nothing), rather than in the helper.
    static bool decodedHere(const QByteArray& bytes);
    // The picture on the clipboard, for the paste commands: a null picture
    // and no failure when it holds none. A picture another program put there
    // comes as the bytes of a format (image/png, image/jpeg, …) and is
    // decoded as a stored value is, never by the clipboard's own conversion
    // in the program; of the formats offered, those the program reads are
    // tried in the order PNG, BMP, JPEG, TIFF, GIF until one decodes. One
    // this program copied is a picture already.
    // The clipboard lives on the window's thread: what it holds of a picture
    // is taken there (clipboard()), and decoded on any thread, so that a
    // large picture is decoded off the window's thread as a file is.
    struct Clipboard {
        // Another program's picture, in each format offered that the
        // program reads, in the order they are tried.
        QList<QByteArray> offered;
        // A picture offered only in formats the program does not read.
        bool unreadable = false;
        // A picture this program copied.
        QImage own;
    };
    static Clipboard clipboard();
    static Result fromClipboard(const Clipboard& held, const Options& options);
    static Result fromClipboard(const Options& options) { return fromClipboard(clipboard(), options); }
    static Result fromClipboard() { return fromClipboard(Options()); }
    // The open dialog's filter of a picture file: every kind read here.
    static QString fileFilter();
    // How a window tells a failed load: "Ошибка 53, Файл «x.bmp» не найден."
    // for a file that cannot be read, the sentences of a picture too large
    // or stopped for time, "Ошибка 481, недопустимый формат изображения."
    // for bytes that are no picture; empty for none and for a stopped one.
    static QString errorMessage(const Result& result);
    // "<what> не прочитан за отведённое время…", `what` naming the picture
    // ("Рисунок «IMG_0001.jpg»", "Сохранённый рисунок").
    static QString timedOutMessage(const QString& what);
    // "<what> слишком велик (8000 × 6000 пикселей)…", the size left out
    // where it is not known.
    static QString tooLargeMessage(const QString& what, QSize size);
};

} // namespace ui
