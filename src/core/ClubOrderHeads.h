#pragma once

#include <QString>

namespace db {
class Database;
}

namespace core {

// What the club card writes into the order kinds when it is saved: the first
// six kinds in stored order (the base kinds 0 to 5 of a data file as
// delivered) take the club's full name as their caption and its director as
// their signatory. The club card (reference books) and the order templates
// (orders) both stand on it.
class ClubOrderHeads {
public:
    static void write(const db::Database& database, const QString& clubFullName, const QString& director);
};

} // namespace core
