#pragma once

#include <functional>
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
// Margins never narrow below what a reader still finds comfortable: where the
// words need more, the table's text is set smaller (fitText).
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
    // margin of the table; `minMargin`: the narrowest margin allowed (a
    // table whose own margin is narrower keeps its own).
    static std::vector<Column> fit(const std::vector<double>& widths, const std::vector<double>& needs,
                                   double margin, double minMargin, const std::vector<double>& lines = {});

    // Every column holds its widest word between its margins.
    static bool holds(const std::vector<Column>& columns, const std::vector<double>& needs);

    // What a table's text measures at one size: `needs` and `lines` as fit() takes them.
    struct Measures {
        std::vector<double> needs;
        std::vector<double> lines;
    };
    struct Sized {
        std::vector<Column> columns;
        double smaller = 0; // points the table's text is set smaller than the document set it
    };
    // The columns fitted at the largest size of the table's text at which
    // every column holds its widest word (and what keeps to one line, such
    // as a signatory's name): the text `largest` points high
    // steps down by `step` points, to `smallest`, measured again at each size
    // (`measure(smaller)`: the table with its text `smaller` points smaller;
    // text set smaller than `smallest` stays as it is). Where the words do
    // not fit even at `smallest`, the columns at that size: only there may a
    // word break.
    static Sized fitText(const std::vector<double>& widths, double margin, double minMargin, double largest,
                         const std::function<Measures(double smaller)>& measure, double smallest = 7,
                         double step = 0.5);
};

} // namespace office
