#pragma once

// The measures of a sheet that the worksheet and its fitting share: Excel's
// own, in characters of the default font and in points.
namespace office::sheetunits {

inline constexpr double kStandardWidth = 8.43;
inline constexpr double kStandardHeight = 15.0;
inline constexpr double kDefaultSize = 11.0;
// The tallest row Excel keeps.
inline constexpr double kMaxHeight = 409.0;
// What a fitted column adds to its widest text, measured as Calc lays it
// out (SheetFit::widthOf): the room a piece needs to print whole in both
// office programs. Calc's room for a column of w characters is a little
// over w of them (its padding less its cell's margins); Excel's 7-pixel
// digit is some 2 % narrower than Calc's character.
inline constexpr double kFitPadding = 0.25;
inline constexpr double kExcelNarrower = 1.025;
inline double padded(double width) {
    return width * kExcelNarrower + kFitPadding;
}
// A landscape A4 page less Excel's side margins of 0.7 inch, in points.
inline constexpr double kLandscapeRoom = 841.9 - 2 * 0.7 * 72;
// A column that must fit a page at full size is counted wider still, for
// text that prints a little wider than Excel's of the same width.
inline constexpr double kWiderElsewhere = 1.08;

} // namespace office::sheetunits
