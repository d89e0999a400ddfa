#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace attendance {

// One month of the attendance journal as it is shown: the athletes' rows in
// order, each with the days outside the athlete's period of activity and the
// mark of every day, and the totals that follow from the marks (per athlete
// and mark, per day the visits, per mark the whole month). A change of one
// mark moves only the totals it touches, so it costs the same for any group.
// Rows count from 0, days from 1.
class JournalMonth {
public:
    static constexpr int kMarks = 4;

    struct Row {
        QString key;  // GIRL_KEY, as stored
        QString name; // GIRL_NAME
        std::vector<bool> inactive;
        std::vector<std::int8_t> marks; // -1: none
        std::array<int, kMarks> totals{};
    };

    JournalMonth() = default;
    JournalMonth(int month, int year, int days);

    int month() const { return m_month; } // 1 to 12
    int year() const { return m_year; }
    int days() const { return m_days; }

    // An athlete's row without marks; `inactive` holds one entry per day.
    void addRow(const QString& key, const QString& name, std::vector<bool> inactive);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& row(int r) const { return m_rows.at(static_cast<size_t>(r)); }

    int mark(int r, int day) const;
    bool inactive(int r, int day) const;
    int rowTotal(int r, int mark) const;
    int dayVisits(int day) const;
    int grandTotal(int mark) const;

    // A stored mark, as the loading finds it. A day outside the month or a
    // mark that is none of the four is passed over, and a day that already
    // has a mark keeps it (the row the writer changes is the first one).
    bool loadMark(int r, int day, int mark);
    // The user's change of one day: the new mark (or -1) and the totals it
    // moves. Returns the day's previous mark.
    int setMark(int r, int day, int mark);

private:
    bool validDay(int day) const { return day >= 1 && day <= m_days; }
    void count(Row& row, int day, int mark, int by);

    int m_month = 0;
    int m_year = 0;
    int m_days = 0;
    std::vector<Row> m_rows;
    std::vector<int> m_dayVisits; // by day - 1
    std::array<int, kMarks> m_grand{};
};

} // namespace attendance
