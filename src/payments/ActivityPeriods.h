#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace payments {

// When an athlete is active, from the athlete's enrolment (kind 0) and
// expulsion (kind 3) orders in ORDERS. Each order takes effect on its
// ORDER_FROM_DATE, or on its ORDER_DATE when that is empty or no date. In
// date order (stored order between orders of one day), an enrolment opens a
// period and the next expulsion closes it; an enrolment while a period is
// open and an expulsion while none is open change nothing. So an athlete
// enrolled again after an expulsion is active again. A period runs from the
// day of enrolment up to, not including, the day of expulsion. An expulsion
// before any enrolment makes a period without a start: never active, its
// expulsion date shown.
class ActivityPeriods {
public:
    static constexpr int kEnrolment = 0;
    static constexpr int kExpulsion = 3;

    struct Period {
        QDate from; // invalid: expelled without an enrolment on record
        QDate to;   // invalid while the period is open
    };

    // Orders are added in their stored order (ORDER_ID); other kinds are
    // passed over. An order without a readable date is passed over too.
    void addOrder(int kind, const db::Value& fromDate, const db::Value& orderDate);

    // The athlete's orders (ORDER_PARENT = the key, compared as text).
    static ActivityPeriods load(const db::Database& database, const QString& girlKey);
    // The orders of every athlete of a section, by athlete key; one query.
    static QHash<QString, ActivityPeriods> loadSection(const db::Database& database,
                                                       const QString& sectionKey);

    const std::vector<Period>& periods() const;
    // Active on `day`: within a period. Never without an enrolment.
    bool activeOn(const QDate& day) const;
    // The period shown beside a date: the last one begun by then, else the
    // first one; nothing without periods.
    const Period* shownAt(const QDate& day) const;
    // Its dates as the lists show them ("dd.mm.yyyy"), or "-".
    QString enrolledText(const QDate& day) const;
    QString expelledText(const QDate& day) const;

private:
    struct Event {
        QDate date;
        int kind;
        int order;
    };
    void build() const;

    std::vector<Event> m_events;
    mutable std::vector<Period> m_periods;
    mutable bool m_built = true;
};

} // namespace payments
