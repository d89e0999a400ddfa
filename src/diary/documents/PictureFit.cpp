/*
 * Limits a picture to the text width in proportion: 600 by 300 against 450 becomes 450 by 225.
 */
#include "diary/documents/PictureFit.h"

namespace diary {

QSizeF PictureFit::within(const office::Picture& picture, double textWidth) {
    const QSizeF natural = picture.naturalSize();
    // The test for a width of zero also guards the division below.
    if (natural.width() <= textWidth || natural.width() <= 0)
        return natural;
    return {textWidth, natural.height() * textWidth / natural.width()};
}

} // namespace diary
