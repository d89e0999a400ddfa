#pragma once

#include <functional>
#include <vector>

namespace office {

// How a table's columns hold their longest words. A column keeps the width the
// document gave it as long as its widest word fits between the cell margins;
// otherwise its margins narrow, and when even that is not enough it takes the
// width it lacks, the table keeping its total width:
// 1. from the room the columns whose text wraps anyway (a name or a title
//    longer than its line) have beyond their widest word: their lines break
//    where they would break anyway;
// 2. then from the room other columns have beyond their widest word (each
//    time the widest spare room first), so that a column holding its text on
//    one line keeps the width it was set while the wrapping ones have room;
// 3. then from the margins of the columns whose text wraps anyway: they keep
//    their words whole between narrower margins;
// 4. last from the margins of the other columns.
// Where the room is not enough for every column, the one that lacks least
// takes first, whichever column it is: as many columns as the room allows
// hold their words, and a column whose word the table cannot hold beside the
// others' takes only what they leave.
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

    // What a table's text measures at one size: `needs` and `lines` as fit()
    // takes them; `words`, where known, the width of every word of each
    // column's cells (the same words in the same order at every size; a
    // column given here takes its need from them, not from `needs`).
    struct Measures {
        std::vector<double> needs;
        std::vector<double> lines;
        std::vector<std::vector<double>> words;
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
    // not fit even at `smallest`, a word that no size can hold within text
    // that wraps anyway (a name pasted without blanks after its commas, a
    // link in a note: a line longer than its column's widest word) is let
    // break, that word alone: it sets nothing smaller, and its column gives
    // room to the others down to its other words, those of its own cell
    // included; the text is set smaller only as far as the words the table
    // can hold need. Only the words named in `words` are let break so;
    // otherwise (a column of single words, each as short of room as the
    // next) the columns at `smallest`, where only the words without room
    // break.
    static Sized fitText(const std::vector<double>& widths, double margin, double minMargin, double largest,
                         const std::function<Measures(double smaller)>& measure, double smallest = 7,
                         double step = 0.5);

private:
    // Each column's need: its widest word not `left` to break.
    static std::vector<double> heldNeeds(const Measures& m, const std::vector<std::vector<bool>>& left);
    // The words the table cannot hold at `m`'s size, however its width is
    // shared: of the columns whose text wraps anyway, the one furthest short
    // lets its widest word go first, until the rest fit or no such column is
    // short.
    static std::vector<std::vector<bool>> leftToBreak(const std::vector<double>& widths, double margin,
                                                      double minMargin, const Measures& m);
};

} // namespace office
