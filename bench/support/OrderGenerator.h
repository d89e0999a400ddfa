#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace bench {

// A saved enrolment order (kind 0) of the first `athletes` athletes of a
// section of a generated data file: one paragraph, then one line per athlete
// with a group, coach and base to go to. Returns the order's key.
QString saveEnrolmentOrder(const db::Database& database, const QString& sectionKey, int athletes,
                           const QDate& date);

} // namespace bench
