#include "core/DataFile.h"

#include "core/Schema.h"

#include <QFileInfo>

namespace core {

db::Database openDataFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        db::Database database(path, db::Database::Mode::ReadWrite);
        database.verify();
        // A file from before a table was added gains it; nothing else changes.
        createTables(database);
        return database;
    }
    db::Database database(path, db::Database::Mode::ReadWriteCreate);
    db::Transaction tx(database);
    createTables(database);
    seedRows(database);
    tx.commit();
    return database;
}

} // namespace core
