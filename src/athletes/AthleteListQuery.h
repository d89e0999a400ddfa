#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <vector>

namespace athletes {

// Which athletes the list shows: a condition on GIRLS with its bound values.
// For now the whole current section; the filter window narrows it further.
struct ListCondition {
    QString where;
    std::vector<db::Value> params;
};

class AthleteListQuery {
public:
    enum Status { All = 0, Active = 1, Inactive = 2 };

    static ListCondition section(const QString& sectionKey);
    // The fields the list reads: the row's name, ID and tick and what the
    // expiry marking tests.
    static QString columns();
    // The list's query: the condition, the status clause, the Russian name order.
    static QString sql(const ListCondition& condition, int status);
};

} // namespace athletes
