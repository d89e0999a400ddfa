#pragma once

#include "platform/db/Record.h"
#include "platform/db/Value.h"

#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A prepared statement. Values are always bound, never written into the SQL
// text. Positional parameters are "?" and count from 1.
class Statement {
public:
    Statement(sqlite3* handle, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    Statement& bind(int index, const Value& value);
    Statement& bind(const QString& name, const Value& value);
    Statement& bindAll(const std::vector<Value>& values);
    void reset();

    // Advances to the next row; false when there is none. Throws db::Error.
    bool step();
    // Runs a statement that returns no rows; returns the number of changed rows.
    int exec();

    int columnCount() const;
    QString columnName(int i) const;
    Value column(int i) const;
    Record record() const;

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::shared_ptr<const QStringList> m_names;
};

} // namespace db
