/*
 * Computes a grey from a tint and a hash for CellStyle, so that styles can serve as keys in hashed
 * containers.
 */
#include "platform/office/CellStyle.h"

#include <QHash>

#include <cmath>

namespace office {

QColor themeBackground1(double tintAndShade) {
    const double base = 255.0;
    // A tint of -0.15 gives 255 * 0.85 = 216.75, rounded to 217; zero or a positive tint stays at
    // 255.
    const double v = tintAndShade < 0 ? base * (1.0 + tintAndShade) : base + (255.0 - base) * tintAndShade;
    const int c = static_cast<int>(std::lround(v));
    return QColor(c, c, c);
}

size_t CellStyleHash::operator()(const CellStyle& s) const noexcept {
    size_t h = qHash(s.fontName);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>{}(s.fontSize));
    mix(static_cast<size_t>(s.bold) | (static_cast<size_t>(s.italic) << 1) |
        (static_cast<size_t>(s.wrap) << 2) | (static_cast<size_t>(s.horizontal) << 3) |
        (static_cast<size_t>(s.vertical) << 6) | (static_cast<size_t>(s.edges) << 9));
    // An invalid QColor reads as opaque black, so a fixed 1 keeps "no colour" apart from real
    // black.
    mix(s.fontColor.isValid() ? s.fontColor.rgba() : 1u);
    mix(s.fill.isValid() ? s.fill.rgba() : 1u);
    mix(qHash(s.numberFormat));
    return h;
}

} // namespace office
