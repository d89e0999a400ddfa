/*
 * Turns a Word colour number into a QColor, either by reading its bytes directly or by darkening
 * and then lightening a theme colour.
 */
#include "platform/office/WordFormat.h"

namespace office {

QColor wordColor(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    if ((bits & 0xF0000000u) != 0xD0000000u)
        return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                      static_cast<int>((bits >> 16) & 0xFF));
    // wdThemeColorIndex: 12 background 1 (white), 13 text 1 (black),
    // 14 background 2, 15 text 2 (Office's default theme).
    QColor base;
    switch ((bits >> 24) & 0x0F) {
    case 12:
        base = QColor(0xFF, 0xFF, 0xFF);
        break;
    case 13:
        base = QColor(0, 0, 0);
        break;
    case 14:
        base = QColor(0xE7, 0xE6, 0xE6);
        break;
    case 15:
        base = QColor(0x44, 0x54, 0x6A);
        break;
    default:
        base = QColor(0x80, 0x80, 0x80);
        break;
    }
    const int shade = static_cast<int>((bits >> 8) & 0xFF); // 0xFF: not darkened
    const int tint = static_cast<int>(bits & 0xFF);         // 0xFF: not lightened
    // For -603930625, which is 0xDC00BFFF, the base is white, shade is 191 and tint 255, so a
    // channel becomes 255 * 191 / 255 = 191 and the tint step leaves it there. Adding 0.5 makes
    // the cast round to nearest.
    auto apply = [&](int c) {
        double v = c * shade / 255.0;
        v = 255.0 - (255.0 - v) * tint / 255.0;
        return static_cast<int>(v + 0.5);
    };
    return QColor(apply(base.red()), apply(base.green()), apply(base.blue()));
}

} // namespace office
