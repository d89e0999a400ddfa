#pragma once

namespace orders {

// The register's sort: one cell and one direction for the whole list, and
// the header that bears the mark. It starts on the order date's day number,
// ascending, with the mark on "Дата"; every header click flips the
// direction, so the first click after opening sorts descending.
class RegisterSort {
public:
    enum class Mark { None = 0, Ascending = 1, Descending = 2 };

    int cell() const { return m_cell; }
    bool ascending() const { return m_ascending; }
    // The cell whose header bears the mark.
    int markedHeader() const { return m_header; }
    Mark mark() const { return m_ascending ? Mark::Ascending : Mark::Descending; }

    // A click on the header of cell `cell`; false when the header does not
    // sort ("№").
    bool click(int cell);

private:
    int m_cell = 13;
    bool m_ascending = true;
    int m_header = 3;
};

} // namespace orders
