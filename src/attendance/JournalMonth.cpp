/*
 * Keeps one month's marks and its totals in step: the constructor sizes the per-day counters,
 * addRow gives an athlete a full row of empty marks, and loadMark or setMark then fills it. Both
 * change the totals through count, so the reading methods return kept numbers without summing
 * anything. Rows must be added before their marks, since a row index past the end throws.
 */
#include "attendance/JournalMonth.h"

#include "attendance/VisitMarks.h"

#include <stdexcept>
#include <utility>

namespace attendance {

JournalMonth::JournalMonth(int month, int year, int days)
    : m_month(month), m_year(year), m_days(days), m_dayVisits(static_cast<size_t>(days > 0 ? days : 0), 0) {}

void JournalMonth::addRow(const QString& key, const QString& name, std::vector<bool> inactive) {
    // A list that is too short is padded with active days and a longer one is cut, so a valid day
    // can index it unchecked.
    inactive.resize(static_cast<size_t>(m_days), false);
    Row row;
    row.key = key;
    row.name = name;
    row.inactive = std::move(inactive);
    row.marks.assign(static_cast<size_t>(m_days), static_cast<std::int8_t>(VisitMarks::kNone));
    m_rows.push_back(std::move(row));
}

int JournalMonth::mark(int r, int day) const {
    return validDay(day) ? row(r).marks[static_cast<size_t>(day - 1)] : VisitMarks::kNone;
}

bool JournalMonth::inactive(int r, int day) const {
    return validDay(day) && row(r).inactive[static_cast<size_t>(day - 1)];
}

int JournalMonth::rowTotal(int r, int mark) const {
    return VisitMarks::isMark(mark) ? row(r).totals[static_cast<size_t>(mark)] : 0;
}

int JournalMonth::dayVisits(int day) const {
    return validDay(day) ? m_dayVisits[static_cast<size_t>(day - 1)] : 0;
}

int JournalMonth::grandTotal(int mark) const {
    return VisitMarks::isMark(mark) ? m_grand[static_cast<size_t>(mark)] : 0;
}

// `by` is 1 to add a mark and -1 to take it away; no mark counts nowhere, so callers may pass it
// freely.
void JournalMonth::count(Row& row, int day, int mark, int by) {
    if (!VisitMarks::isMark(mark))
        return;
    row.totals[static_cast<size_t>(mark)] += by;
    m_grand[static_cast<size_t>(mark)] += by;
    if (mark == VisitMarks::kVisit)
        m_dayVisits[static_cast<size_t>(day - 1)] += by;
}

bool JournalMonth::loadMark(int r, int day, int mark) {
    Row& row = m_rows.at(static_cast<size_t>(r));
    if (!validDay(day) || !VisitMarks::isMark(mark) ||
        row.marks[static_cast<size_t>(day - 1)] != VisitMarks::kNone)
        return false;
    row.marks[static_cast<size_t>(day - 1)] = static_cast<std::int8_t>(mark);
    count(row, day, mark, 1);
    return true;
}

int JournalMonth::setMark(int r, int day, int mark) {
    Row& row = m_rows.at(static_cast<size_t>(r));
    if (!validDay(day))
        throw std::out_of_range("no such day in the journal's month");
    if (!VisitMarks::isMark(mark))
        mark = VisitMarks::kNone;
    const int old = row.marks[static_cast<size_t>(day - 1)];
    // Taking the old mark out before adding the new one keeps the sums right: a visit on day 5
    // changed to illness lowers totals[0] and m_dayVisits[4] and raises totals[1]. Setting the
    // same mark again nets to zero.
    count(row, day, old, -1);
    count(row, day, mark, 1);
    row.marks[static_cast<size_t>(day - 1)] = static_cast<std::int8_t>(mark);
    return old;
}

} // namespace attendance
