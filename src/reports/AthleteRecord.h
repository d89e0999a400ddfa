#pragma once

#include "platform/db/Record.h"
#include "platform/db/Statement.h"

#include <cstdint>

namespace db {
class Database;
}

namespace reports {

// Reads athletes' GIRLS rows by the ID the list shows, through one prepared
// statement for the whole report. A row that is no longer there ends the job
// (error 3021, as reading a missing record did).
class AthleteRecord {
public:
    // `fields`: the field list of the query, a fixed text of the report's own
    // ("*" for every field).
    explicit AthleteRecord(const db::Database& database, const QString& fields = QStringLiteral("*"));
    db::Record read(std::int32_t id);

private:
    db::Statement m_read;
};

} // namespace reports
