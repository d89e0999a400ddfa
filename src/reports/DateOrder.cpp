/*
 * Sorts records by a date kept as text, converting each text once and then moving the records into
 * place.
 */
#include "reports/DateOrder.h"

#include "core/DateText.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace reports {

void sortByDate(std::vector<db::Record>& rows, const QString& field) {
    // An empty list has no front() to take the column from.
    if (rows.size() < 2)
        return;
    const int column = rows.front().indexOf(field);
    std::vector<std::pair<qint64, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QDate date = core::DateText::fromStored(rows[i].at(column).toString());
        // The lowest possible key puts rows without a valid date first; the index leads back to
        // the record.
        keys.emplace_back(date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min(), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<db::Record> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once, so no record is used after it was moved from.
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

} // namespace reports
