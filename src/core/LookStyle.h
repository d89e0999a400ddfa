#pragma once

#include "core/Settings.h"

#include <QColor>

class QWidget;

namespace core {

// Puts a look (font and colours) on a control and reads it back. The colour
// numbers are kept on the control as they were given, so a system colour
// (&H80000005 ...) is stored again as the same system colour, not as the RGB
// value it had on this machine.
class LookStyle {
public:
    // The colour a number stands for: an RGB number as it is, a system colour
    // from the application's palette.
    static QColor resolve(std::int32_t number);

    static void apply(QWidget* widget, const Look& look); // font and both colours
    static void applyFont(QWidget* widget, const Look& look);
    static void applyColors(QWidget* widget, std::int32_t foreColor, std::int32_t backColor);
    static Look of(const QWidget* widget);
};

} // namespace core
