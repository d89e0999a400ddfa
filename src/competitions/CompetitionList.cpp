/*
 * Turns a section's rows of EVENTS_HEADER into display text and deletes a competition by its key,
 * keeping no state between calls. A row carries the first date twice, as text to show and as a day
 * number to sort by, because "dd.mm.yyyy" text does not sort in time order.
 */
#include "competitions/CompetitionList.h"

#include "core/DateText.h"
#include "core/DayNumber.h"

#include <algorithm>

namespace competitions {

std::vector<CompetitionList::Row> CompetitionList::read(const db::Database& database,
                                                        const QString& section) {
    std::vector<Row> rows;
    db::Statement st = database.prepare(
        QStringLiteral("SELECT EVENTS_H_DATE_FROM, EVENTS_H_DATE_TO, EVENTS_H_NAME, EVENTS_H_CITY, "
                       "EVENTS_H_LEVEL, EVENTS_H_KEY FROM EVENTS_HEADER WHERE EVENTS_H_SECTION = ? "
                       "ORDER BY EVENTS_H_ID"));
    st.bind(1, section);
    while (st.step()) {
        Row r;
        const QDate from = core::DateText::fromStored(st.column(0));
        // A stored date that does not parse is shown as its raw text instead of being dropped.
        r.from = from.isValid() ? core::DateText::toDisplay(from) : st.column(0).toString();
        const db::Value to = st.column(1);
        const QDate toDate = core::DateText::fromStored(to);
        r.to = toDate.isValid() ? core::DateText::toDisplay(toDate) : to.toString();
        r.name = st.column(2).toString();
        r.city = st.column(3).toString();
        r.level = st.column(4).toString();
        r.key = st.column(5).toString();
        r.day = core::DayNumber::text(from);
        rows.push_back(std::move(r));
    }
    // The sort has to be stable: competitions with equal day keys then keep the ID order the query
    // gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return core::DayNumber::keyLess(a.day, b.day); });
    return rows;
}

void CompetitionList::remove(const db::Database& database, const QString& key) {
    database.exec(QStringLiteral("DELETE FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ?"), {key});
}

} // namespace competitions
