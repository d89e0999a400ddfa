#pragma once

#include "platform/office/WordFormat.h"

#include <QString>

namespace office {

// How wide text comes out in a document, in points, measured with the font
// the document names (or the one the system stands in for it with, as the
// office program does). Without a GUI application the width is estimated
// from the font size.
class TextWidth {
public:
    // The widest piece of `text` that a line cannot break: the words between
    // blanks, tabs and line breaks, a hyphen staying with what precedes it.
    static double widestWord(const CharFormat& font, const QString& text);
    static double of(const CharFormat& font, const QString& text);
};

} // namespace office
