#pragma once

// What the .xls helper (velkora-xls) writes to its standard output and how it
// ends. It holds no Qt, so that the helper links freexl and nothing else.
//
// The output starts with the line kXlsHeader; then records, each a line of
// fields parted by single blanks, some followed by a payload of the given
// length:
//   S <length>\n<sheet name, UTF-8>         a worksheet begins
//   N <row> <column> <number>\n             a number ("%.17g")
//   T <row> <column> <length>\n<UTF-8>      a text
//   D <row> <column> <kind> <length>\n<text>  a date (kind d: "yyyy-mm-dd",
//                                           t: "yyyy-mm-dd hh:mm:ss",
//                                           h: "hh:mm:ss")
//   E\n                                     the end: everything was written
// Rows and columns count from 1. The exit code tells how the reading ended.
namespace office::xls {

inline constexpr const char* kHeader = "velkora-xls 1";

enum ExitCode : int {
    kRead = 0,
    kUsage = 2,
    kNoWorkbook = 10,
    kDamaged = 11,
    kPassword = 12,
};

// The sheet of an Excel 97-2003 file: 65,536 rows of 256 columns.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;

} // namespace office::xls
