#pragma once

#include "platform/ui/BoundedImageReader.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace athletes {

// Reads a photo for the card, from a file or from the data file, through the
// bounded picture decoder: a photo too large to decode whole (a phone's
// 8000 x 6000 JPEG) is decoded at the size the card stores it at; a file
// that claims more pixels than any camera makes (a decompression bomb), or
// that is no regular file, is refused before it is decoded.
class PhotoReader {
public:
    using Failure = ui::BoundedImageReader::Failure;
    using Result = ui::BoundedImageReader::Result;

    static Result read(const QString& path);
    // A stored photo; a null image for none or for one that is no picture.
    static QImage fromStored(const QByteArray& bytes);
    // The photo on the clipboard, taken there on the window's thread
    // (ui::BoundedImageReader::clipboard).
    static Result fromClipboard(const ui::BoundedImageReader::Clipboard& held);
};

} // namespace athletes
