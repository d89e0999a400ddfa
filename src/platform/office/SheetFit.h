#pragma once

#include "platform/office/Worksheet.h"

#include <optional>
#include <utility>
#include <vector>

namespace office {

// A sheet fitted to its page by the rule of TableFit, in a sheet's units: a
// column's width in characters (the digit of the workbook's font), its text
// size the print zoom. What its builder declared (the columns fitted and the
// rows they counted, the widths it set, the rows fitted, the print layout,
// the lines above the table) gives each column its own width and its widest
// piece; the fit returns the widths, the rows' heights, the texts that now
// wrap and the print set-up. The lines above the table are left to the sheet.
class SheetFit {
public:
    struct Result {
        std::vector<double> widths;                                 // every column from 1
        std::vector<std::pair<int, std::optional<double>>> heights; // rows fitted: a height, or the standard
        std::vector<std::pair<int, int>> wrapped;                   // cells (row, column) that wrap
        std::vector<int> fromTop;                                   // rows printed from their top
        Worksheet::PrintSetup setup;
    };
    static Result fit(const Worksheet& sheet);

    // The height of one line of text of `style` on paper, of a row of one
    // line, and of a row of `lines` lines, as Calc sets them.
    static double lineHeight(const CellStyle& style);
    static double standardHeight(const CellStyle& style);
    static double heightOf(const CellStyle& style, int lines);
    // The same where its line height (lineHeight) is known.
    static double heightOf(const CellStyle& style, int lines, double lineHeight);
    // How far apart the lines of `style` print.
    static double printedLineHeight(const CellStyle& style);
    // The lines `text` takes in a column `width` characters wide, as Calc
    // lays them out.
    static int lines(const CellStyle& style, const QString& text, double width);
    // The width on paper of a line of `text` in `style`, in characters.
    static double widthOf(const CellStyle& style, const QString& text);
};

} // namespace office
