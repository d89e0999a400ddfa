#pragma once

#include <vector>

namespace office {

// How a table's columns hold their longest words. A column keeps the width the
// document gave it as long as its widest word fits between the cell margins;
// otherwise its margins narrow, and when even that is not enough it takes the
// width it lacks, the table keeping its total width:
// 1. from the room other columns have beyond their widest word (the widest
//    spare room first);
// 2. then from the margins of the columns whose text wraps anyway (a name
//    or a title longer than its line): they keep their words whole between
//    narrower margins, and their lines break where they would break anyway;
// 3. last from the margins of the other columns.
// No column gives up room its own widest word needs, so no word breaks
// inside while the words fit the table's width at the narrowest margins; a
// word that no column can make room for is left to break, as it would anyway.
class TableFit {
public:
    struct Column {
        double width = 0;  // points
        double margin = 0; // left and right cell margin, points
    };

    // `widths`: the columns as the document set them; `needs`: the width of
    // each column's widest unbreakable content (0 for none); `lines`: the
    // width of each column's longest line of text left unbroken (missing:
    // as its need, a column whose lines never wrap); `margin`: the cell
    // margin of the table; `minMargin`: the narrowest margin allowed.
    static std::vector<Column> fit(const std::vector<double>& widths, const std::vector<double>& needs,
                                   double margin, double minMargin, const std::vector<double>& lines = {});
};

} // namespace office
