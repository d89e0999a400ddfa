/*
 * Collects an athlete's orders as dated events and derives periods of activity from them. Both
 * loaders pass rows through addOrder, which only stores the event; the first question then
 * triggers build, and the periods are kept until a further order is added. The questions are
 * const, so the derived list and its flag are mutable.
 */
#include "payments/ActivityPeriods.h"

#include "core/DateText.h"

#include <algorithm>

namespace payments {
namespace {

// The fallback may be invalid too, which addOrder tests for.
QDate effectiveDate(const db::Value& fromDate, const db::Value& orderDate) {
    if (!fromDate.toString().trimmed().isEmpty()) {
        const QDate from = core::DateText::fromStored(fromDate.toString().trimmed());
        if (from.isValid())
            return from;
    }
    return core::DateText::fromStored(orderDate.toString().trimmed());
}

// The kinds are spelled out here and must stay in step with kEnrolment and kExpulsion. The loaders
// append their own AND condition and read the columns by position.
const QString kOrdersOfKinds = QStringLiteral("SELECT ORDER_PARENT, ORDER_TYPE_IND, ORDER_FROM_DATE, "
                                              "ORDER_DATE FROM ORDERS WHERE ORDER_TYPE_IND IN (0, 3) ");

} // namespace

void ActivityPeriods::addOrder(int kind, const db::Value& fromDate, const db::Value& orderDate) {
    if (kind != kEnrolment && kind != kExpulsion)
        return;
    const QDate date = effectiveDate(fromDate, orderDate);
    if (!date.isValid())
        return;
    m_events.push_back({date, kind, static_cast<int>(m_events.size())});
    m_built = false;
}

ActivityPeriods ActivityPeriods::load(const db::Database& database, const QString& girlKey) {
    ActivityPeriods out;
    for (const db::Record& r :
         database.query(kOrdersOfKinds + QStringLiteral("AND ORDER_PARENT = ? ORDER BY ORDER_ID"), {girlKey}))
        out.addOrder(static_cast<int>(r.at(1).toInt()), r.at(2), r.at(3));
    return out;
}

// Athletes without an enrolment or expulsion order get no entry, so a lookup must allow for a
// missing key. Sorting the whole section by ORDER_ID keeps each athlete's own orders in sequence.
QHash<QString, ActivityPeriods> ActivityPeriods::loadSection(const db::Database& database,
                                                             const QString& sectionKey) {
    QHash<QString, ActivityPeriods> out;
    for (const db::Record& r : database.query(
             kOrdersOfKinds + QStringLiteral("AND ORDER_PARENT IN (SELECT GIRL_KEY FROM GIRLS WHERE "
                                             "GIRL_SECTION = ?) ORDER BY ORDER_ID"),
             {sectionKey}))
        out[r.at(0).toString()].addOrder(static_cast<int>(r.at(1).toInt()), r.at(2), r.at(3));
    return out;
}

void ActivityPeriods::build() const {
    if (m_built)
        return;
    std::vector<Event> events = m_events;
    // The sort must be stable: for an athlete already enrolled, an expulsion and a new enrolment
    // of the same day leave the athlete active if stored in that order, and expelled if stored the
    // other way round.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.date < b.date; });
    m_periods.clear();
    bool open = false;
    for (const Event& e : events) {
        if (e.kind == kEnrolment && !open) {
            m_periods.push_back({e.date, QDate()});
            open = true;
        } else if (e.kind == kExpulsion && open) {
            m_periods.back().to = e.date;
            open = false;
        } else if (e.kind == kExpulsion && m_periods.empty()) {
            // Expelled without an enrolment on record: never active, but the
            // date is shown.
            m_periods.push_back({QDate(), e.date});
        }
    }
    m_built = true;
}

const std::vector<ActivityPeriods::Period>& ActivityPeriods::periods() const {
    build();
    return m_periods;
}

bool ActivityPeriods::activeOn(const QDate& day) const {
    if (!day.isValid())
        return false;
    for (const Period& p : periods())
        if (p.from.isValid() && p.from <= day && (!p.to.isValid() || day < p.to))
            return true;
    return false;
}

// Periods are in date order, so the last match is the latest begun. With periods from 1 September
// and the following 1 March, 15 February shows the September one even if it ended in January. The
// pointer goes into m_periods and holds only until an added order has them rebuilt.
const ActivityPeriods::Period* ActivityPeriods::shownAt(const QDate& day) const {
    const std::vector<Period>& all = periods();
    if (all.empty())
        return nullptr;
    const Period* shown = &all.front();
    for (const Period& p : all)
        if (!p.from.isValid() || (day.isValid() && p.from <= day))
            shown = &p;
    return shown;
}

QString ActivityPeriods::enrolledText(const QDate& day) const {
    const Period* p = shownAt(day);
    return p && p->from.isValid() ? core::DateText::toDisplay(p->from) : QStringLiteral("-");
}

QString ActivityPeriods::expelledText(const QDate& day) const {
    const Period* p = shownAt(day);
    return p && p->to.isValid() ? core::DateText::toDisplay(p->to) : QStringLiteral("-");
}

} // namespace payments
