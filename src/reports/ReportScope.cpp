/*
 * Drives a report over the athlete list through two callbacks and turns the list's ID texts into
 * numbers.
 */
#include "reports/ReportScope.h"

#include "core/JobError.h"

#include <limits>

namespace reports {

void ReportScope::walk(const std::function<void(int, int, std::int32_t)>& write,
                       const std::function<void(int)>& progress) const {
    for (int i = 1; i <= count(); ++i) {
        const ListItem& item = m_items[static_cast<size_t>(i - 1)];
        if (m_onlySelected && !item.selected) {
            progress(i);
            continue;
        }
        // In single mode the number is 1 wherever the athlete stands: selected at position 5, the
        // call is write(5, 1, id).
        write(i, m_onlySelected ? 1 : i, athleteId(item.id));
        if (m_onlySelected)
            return;
        progress(i);
    }
}

std::int32_t ReportScope::athleteId(const QString& text) {
    bool ok = false;
    const qlonglong id = text.trimmed().toLongLong(&ok);
    // Parsing in 64 bits lets an oversized ID be caught here instead of being cut: 3000000000
    // parses but fails the range test.
    if (!ok || id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
        throw core::JobError(13,
                             QStringLiteral("Несоответствие типа: в списке спортсменов нет номера записи."));
    return static_cast<std::int32_t>(id);
}

} // namespace reports
