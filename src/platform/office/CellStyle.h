#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

namespace office {

enum class HorizontalAlign { General, Left, Center, Right };
enum class CellVerticalAlign { Bottom, Center, Top }; // Excel's default is the bottom

// Edges of a cell that carry a thin continuous line (Excel's Borders(7..10)
// with LineStyle 1 and the default weight).
enum Edge : std::uint8_t {
    EdgeLeft = 1,
    EdgeRight = 2,
    EdgeTop = 4,
    EdgeBottom = 8,
    AllEdges = EdgeLeft | EdgeRight | EdgeTop | EdgeBottom
};

// Everything a workbook cell can look like here. A default style is Excel's
// own: Calibri 11, general alignment and number format, no lines, no fill.
struct CellStyle {
    QString fontName;    // empty: the workbook's font
    double fontSize = 0; // points; 0: the workbook's size (11)
    bool bold = false;
    bool italic = false;
    QColor fontColor; // invalid: automatic
    HorizontalAlign horizontal = HorizontalAlign::General;
    CellVerticalAlign vertical = CellVerticalAlign::Bottom;
    bool wrap = false;
    std::uint8_t edges = 0; // Edge bits
    QColor fill;            // a solid fill; invalid: none
    QString numberFormat;   // empty: General

    bool operator==(const CellStyle&) const = default;
};

// Excel's theme colour "background 1" (white in the default theme) darkened
// (negative) or lightened by TintAndShade: -0.149998474074526 gives the light
// grey of header rows (D9D9D9), -0.0499893185216834 that of detail rows (F2F2F2).
QColor themeBackground1(double tintAndShade);

struct CellStyleHash {
    size_t operator()(const CellStyle& s) const noexcept;
};

} // namespace office
