#pragma once

#include "platform/ui/BoundedImageReader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace elements {

// Element symbols and pictures in and out, through the bounded picture
// decoder: a file or a stored value too large to decode whole is decoded at
// the size the editor's box shows it at; one that claims more pixels than any
// camera makes, or a file that is no regular file, is refused before it is
// decoded. Stored pictures are BMP, as every picture field of the data file.
class ElementPicture {
public:
    using Failure = ui::BoundedImageReader::Failure;
    using Result = ui::BoundedImageReader::Result;

    // `boxTwips`: the box the picture is shown in (ImageFit::box).
    static Result fromFile(const QString& path, const QSize& boxTwips);
    // A stored value; a null image for none or for one that is no picture.
    static QImage fromStored(const QByteArray& bytes, const QSize& boxTwips);
    // The picture on the clipboard, taken there on the window's thread
    // (ui::BoundedImageReader::clipboard).
    static Result fromClipboard(const ui::BoundedImageReader::Clipboard& held, const QSize& boxTwips);
    // The picture redrawn to `twips` (the size it is shown at) as a BMP;
    // empty for a null picture.
    static QByteArray stored(const QImage& picture, const QSize& twips);
};

} // namespace elements
