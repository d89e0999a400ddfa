#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace bench {

// Saves an enrolment order (kind 0) of the first `athletes` athletes of the
// section, in `paragraphs` paragraphs of equal size, as the order editor
// fills its rows: names declined, birth year and date, highest grade.
// Returns the order's key.
QString saveEnrolmentOrder(const db::Database& database, const QString& sectionKey, int athletes,
                           int paragraphs);

} // namespace bench
