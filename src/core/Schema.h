#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace core {

// One field of a table: its name and its SQL type ("INTEGER PRIMARY KEY
// AUTOINCREMENT" for the autonumber field, then TEXT, INTEGER, REAL, BLOB;
// yes/no fields are "INTEGER DEFAULT 0", dates ISO TEXT through DateText).
struct FieldDef {
    QString name;
    QString type;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields; // the autonumber field first; new fields are only ever appended
    QStringList fieldNames() const;
};

// The 27 tables of the data file, in the order the upgrade copies them.
const std::vector<TableDef>& schemaTables();
const TableDef* findTable(const QString& name);

// Creates every missing table (and its indexes) in an open data file. A key
// that holds one row at most (an attendance mark per athlete and day) gets
// its unique index there; rows an older file holds twice for such a key are
// first brought down to the one the program shows.
void createTables(const db::Database& database);
// Whether `table` has a key that holds one row at most.
bool hasUniqueKeys(const QString& table);
// Brings the rows of `table` that share a unique key down to the one the
// program shows (the upgrade, before it puts the table's indexes back).
void settleUniqueKeys(const db::Database& database, const QString& table);
// The rows a new data file needs to work: the club, a first section, the
// eight grades and the base order kinds with their templates.
void seedRows(const db::Database& database);

} // namespace core
