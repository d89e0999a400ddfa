#pragma once

namespace attendance {

// Where things stand in the journal's grid: row 0 the header, one row per
// athlete, the totals row last; column 0 the number, 1 the name, one column
// per day (day d in column d + 1), the four mark totals, then two hidden
// columns, the athlete's key and an empty one. Other windows and the Excel
// journal find cells by this layout.
struct JournalLayout {
    JournalLayout(int dayCount, int athletes) : days(dayCount), cols(dayCount + 8), rows(athletes + 2) {}

    int days; // VisitDays
    int cols; // VisitCols
    int rows; // VisitRows

    static constexpr int kDayWidthTwips = 300;
    static constexpr int kHeaderHeightTwips = 300;
    static constexpr int kMinNameTwips = 1000;

    int dayColumn(int day) const { return day + 1; }
    int totalColumn(int mark) const { return cols - 6 + mark; }
    int keyColumn() const { return cols - 2; }
    int totalsRow() const { return rows - 1; }
    // The day of a column; 0 for a column that holds no day.
    int dayOf(int column) const { return column >= 2 && column <= cols - 7 ? column - 1 : 0; }
    bool isAthleteRow(int row) const { return row >= 1 && row <= rows - 2; }
    // A cell that can be marked: a day of an athlete's row.
    bool isDayCell(int row, int column) const { return isAthleteRow(row) && dayOf(column) > 0; }

    // The name column's width in twips: what the day and total columns leave
    // of the grid, with room for the vertical scroll bar while the totals row
    // is out of sight; at least 1000. Rounded to the nearest twip, halves to even.
    static int nameColumn(double gridWidthTwips, int days, bool totalsRowVisible);
};

} // namespace attendance
