#pragma once

#include "platform/db/Record.h"

#include <QString>

#include <vector>

namespace reports {

// The athlete's rows in the order of a date field read as a date. Rows whose
// field is empty or no date come first; rows of the same day keep the order
// in which the data file gave them.
void sortByDate(std::vector<db::Record>& rows, const QString& field);

} // namespace reports
