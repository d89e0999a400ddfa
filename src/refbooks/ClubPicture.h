#pragma once

#include "platform/ui/BoundedImageReader.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace refbooks {

// Pictures of the club (logo, letterhead): how they are read from files and
// from the data file, fitted into the logo box, and stored.
class ClubPicture {
public:
    // The logo box: 1560 x 1455 twips.
    static constexpr QSize kLogoBox{104, 97};
    // The most a logo or letterhead is kept at, in proportion: an A4 page at
    // 300 dots an inch, the sharpest a document prints it.
    static constexpr QSize kMostKept{2480, 3508};

    // The canvas a loaded logo is drawn on: at least the box's size, the
    // picture at its own size in the middle (halves rounded down), the rest
    // in `background`.
    static QImage fitLogo(const QImage& picture, const QColor& background);
    // Top left corner of the picture on that canvas.
    static QPoint logoOffset(QSize picture);

    // The stored form of a picture: a bitmap. An empty array for no picture.
    static QByteArray toBytes(const QImage& picture);
    static QImage fromBytes(const QByteArray& bytes);

    // A picture file read at its own size (at most kMostKept), or the error
    // to report: its number and description (481 for a file that is no
    // readable picture) and what to tell the user of the others (a picture
    // stopped for time has no number).
    struct Loaded {
        QImage image;
        int error = 0;
        QString description;
        QString message;
        // The user stopped the wait: nothing is said, nothing changes.
        bool stopped = false;
    };
    static Loaded loadFile(const QString& path);
    // Writes the picture as a BMP file under exactly that name.
    static bool saveBmp(const QImage& picture, const QString& path);

    static QString openFilter();
    static QString saveFilter();

    // The clipboard as the picture windows use it.
    static void copyToClipboard(const QImage& picture);
    // The picture on the clipboard, read as a file's is: a null image and
    // no error when it holds none.
    static Loaded pasted(const ui::BoundedImageReader::Clipboard& held);
    // A picture that could not be read is told ("Ошибка N, …", or
    // `notAPicture` for one that is no readable picture); true otherwise.
    static bool readable(const Loaded& loaded, const QString& notAPicture);
    static bool clipboardHasImage();
    // "Сохранить как": asks for a file name and writes the picture there as a
    // BMP; cancelling is no error, a failed write is reported.
    static void saveAsAsked(const QImage& picture);
};

} // namespace refbooks
