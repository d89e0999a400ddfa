#include "core/DataFile.h"

#include "core/Schema.h"
#include "platform/db/ErrorText.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace core {
namespace {

db::Database createDataFile(const QString& path, db::Database::Mode mode) {
    db::Database database(path, mode);
    db::Transaction tx(database);
    createTables(database);
    seedRows(database);
    tx.commit();
    return database;
}

// How many of the program's tables the file holds, and how many tables at all.
std::pair<int, int> tablesOf(const db::Database& database) {
    int ours = 0;
    const QStringList names =
        database.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (const QString& name : names)
        if (findTable(name))
            ++ours;
    return {ours, static_cast<int>(names.size())};
}

} // namespace

db::Database openDataFile(const QString& path, FileCheck check) {
    if (!QFileInfo::exists(path))
        return createDataFile(path, db::Database::Mode::ReadWriteCreate);
    db::Database database(path, db::Database::Mode::ReadWrite);
    const auto [ours, all] = tablesOf(database);
    if (all == 0) {
        // An empty file, or one whose creation stopped before its tables were
        // written: there is nothing in it to lose.
        database.close();
        return createDataFile(path, db::Database::Mode::ReadWrite);
    }
    if (ours == 0)
        throw db::Error(SQLITE_NOTADB, db::errorSentence(SQLITE_NOTADB));
    if (check == FileCheck::Full)
        database.verify();
    else
        database.verifyStructure();
    // A file from before a table was added gains it; nothing else changes.
    if (!database.isReadOnly())
        createTables(database);
    return database;
}

} // namespace core
