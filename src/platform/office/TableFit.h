#pragma once

#include <vector>

namespace office {

// How a table's columns hold their longest words. A column keeps the width the
// document gave it as long as its widest word fits between the cell margins;
// otherwise its margins narrow, and when even that is not enough it takes the
// width it lacks from the columns with room to spare (the widest spare room
// first), so that the table keeps its total width. A word that no column can
// make room for is left to break, as it would anyway.
class TableFit {
public:
    struct Column {
        double width = 0;  // points
        double margin = 0; // left and right cell margin, points
    };

    // `widths`: the columns as the document set them; `needs`: the width of
    // each column's widest unbreakable content (0 for none); `margin`: the
    // cell margin of the table; `minMargin`: the narrowest margin allowed.
    static std::vector<Column> fit(const std::vector<double>& widths, const std::vector<double>& needs,
                                   double margin, double minMargin);
};

} // namespace office
