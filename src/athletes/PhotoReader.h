#pragma once

#include "platform/ui/BoundedImageReader.h"

#include <QString>

namespace athletes {

// Reads a photo file for the card. A photo too large to decode whole within
// the picture readers' memory limit (a phone's 8000 x 6000 JPEG) is decoded
// at the size the card stores it at; a file that claims more pixels than any
// camera makes (a decompression bomb) is refused before it is decoded.
class PhotoReader {
public:
    using Failure = ui::BoundedImageReader::Failure;
    using Result = ui::BoundedImageReader::Result;

    static Result read(const QString& path);
};

} // namespace athletes
