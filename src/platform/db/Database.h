#pragma once

#include "platform/db/Error.h"
#include "platform/db/Record.h"
#include "platform/db/Statement.h"

#include <QString>

#include <optional>
#include <vector>

struct sqlite3;

namespace db {

// One connection to a data file. Every connection registers the
// Unicode-aware text functions (see TextRules.h), so SQL can compare and sort
// Russian names the way the user reads them:
//   UPPER(x), LOWER(x)   fold every alphabet, not only ASCII;
//   x LIKE y             case-insensitive for Cyrillic too;
//   COLLATE CI           case-insensitive equality and order;
//   COLLATE RU           the Russian order for lists of names.
class Database {
public:
    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };

    Database() = default;
    explicit Database(const QString& path, Mode mode = Mode::ReadWrite) { open(path, mode); }
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    // Opens the file and checks that it really is a data file we can read;
    // throws db::Error otherwise. Never creates a file unless asked to.
    void open(const QString& path, Mode mode = Mode::ReadWrite);
    void close();
    // Reads the whole file once and throws db::Error when it is damaged.
    void verify() const;
    // The cheap part of that, for every start: the file is as long as its
    // header says, and the first and the last row of every table can be
    // reached (the schema was read on opening). Throws db::Error.
    void verifyStructure() const;
    // The file could be opened for reading only (write-protected).
    bool isReadOnly() const;
    // Damage was found through this connection: changes are refused since.
    bool writesStopped() const;
    // A rollback journal left beside the file by a program that stopped:
    // the engine rolls a live one back when it first reads the file (done on
    // opening); one it ignores, whose header never reached the disk, is
    // removed here under the write lock, so no other program can be using
    // it. Throws db::Error (busy) when another program is writing the file.
    void discardStaleJournal() const;
    bool isOpen() const { return m_handle != nullptr; }
    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_handle; }

    Statement prepare(const QString& sql) const;
    // Runs one or more statements without parameters (schema work only).
    void execScript(const QString& sql) const;
    int exec(const QString& sql, const std::vector<Value>& params = {}) const;
    std::vector<Record> query(const QString& sql, const std::vector<Value>& params = {}) const;
    std::optional<Record> queryOne(const QString& sql, const std::vector<Value>& params = {}) const;
    // The first column of every row, as text.
    QStringList column(const QString& sql, const std::vector<Value>& params = {}) const;
    // First column of the first row, or NULL when there is no row.
    Value scalar(const QString& sql, const std::vector<Value>& params = {}) const;

    // Inserts one row from field names and values; returns the new row's ID.
    std::int64_t insert(const QString& table, const QStringList& fields,
                        const std::vector<Value>& values) const;
    std::int64_t lastInsertId() const;
    bool tableExists(const QString& table) const;
    QStringList fieldNames(const QString& table) const;

    bool inTransaction() const;

private:
    sqlite3* m_handle = nullptr;
    QString m_path;
};

// All or nothing: the changes made while it lives are kept only by commit().
// Nested use joins the outer transaction through a savepoint.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    const Database& m_db;
    QString m_name;
    bool m_done = false;
};

} // namespace db
