#pragma once

#include "platform/office/Picture.h"

#include <QSizeF>

namespace diary {

// The size at which a chart picture goes into a document: its own size, made
// smaller (keeping its shape) when it is wider than the text.
class PictureFit {
public:
    static QSizeF within(const office::Picture& picture, double textWidth);
};

} // namespace diary
