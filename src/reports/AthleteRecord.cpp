/*
 * Looks up one athlete at a time by ID, running the same prepared query again for each call.
 */
#include "reports/AthleteRecord.h"

#include "core/JobError.h"
#include "platform/db/Database.h"

namespace reports {

AthleteRecord::AthleteRecord(const db::Database& database, const QString& fields)
    : m_read(database.prepare(QStringLiteral("SELECT %1 FROM GIRLS WHERE ID = ?").arg(fields))) {}

db::Record AthleteRecord::read(std::int32_t id) {
    // The previous call stepped only once and left the query unfinished, so it starts over before
    // the new ID is bound.
    m_read.reset();
    m_read.bind(1, id);
    if (!m_read.step())
        throw core::JobError(3021,
                             QStringLiteral("Нет текущей записи: спортсмен из списка не найден в базе."));
    return m_read.record();
}

} // namespace reports
