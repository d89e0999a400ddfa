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
    explicit AthleteRecord(const db::Database& database);
    db::Record read(std::int32_t id);

private:
    db::Statement m_read;
};

} // namespace reports
