#include "app/Settings.h"

// Placeholder until the settings store is read and written for real: a first
// run's values.
namespace app {

QColor colorFromNumber(std::int32_t number) {
    if (number < 0)
        return {};
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

std::int32_t colorToNumber(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

MainSettings readMainSettings(const db::Database&) { return {}; }

void writeMainSettings(const MainSettings&) {}

} // namespace app
