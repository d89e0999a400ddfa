/*
 * Wraps one prepared statement from compiling to reading its rows. Values are bound first, then
 * step() moves from row to row, and column() or record() copies the current row out. Engine
 * failures go through fail() to engineError(), so they all become db::Error, while wrong parameter
 * names and counts are refused here before the engine sees them.
 */
#include "platform/db/Statement.h"

#include "platform/db/Error.h"
#include "platform/db/ErrorText.h"

#include <sqlite3.h>

namespace db {
namespace {

[[noreturn]] void fail(sqlite3* h, int rc) {
    throw engineError(h, rc);
}

} // namespace

Statement::Statement(sqlite3* handle, const QString& sql) : m_handle(handle) {
    if (!handle)
        throw Error(SQLITE_MISUSE, QStringLiteral("Файл данных не открыт"));
    // Only the first statement of the text is compiled, as the pointer to the rest is not asked
    // for.
    const QByteArray text = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr);
    // The engine leaves m_stmt null on failure, so nothing leaks although the destructor does not
    // run when a constructor throws.
    if (rc != SQLITE_OK)
        fail(handle, rc);
    // The names are read once and shared by every Record made from this statement, instead of
    // being copied for each row.
    auto names = std::make_shared<QStringList>();
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i)
        names->append(QString::fromUtf8(sqlite3_column_name(m_stmt, i)));
    m_names = std::move(names);
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_handle(other.m_handle), m_stmt(other.m_stmt), m_names(std::move(other.m_names)) {
    // Leaves one owner of the statement; finalizing null does nothing. The moved-from object also
    // loses its names, so it may only be destroyed or assigned to.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_handle = other.m_handle;
        m_stmt = other.m_stmt;
        m_names = std::move(other.m_names);
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement& Statement::bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.type()) {
    case Value::Type::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case Value::Type::Integer:
        rc = sqlite3_bind_int64(m_stmt, index, value.toInt());
        break;
    case Value::Type::Real:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case Value::Type::Text: {
        const QByteArray t = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes at once, because t is gone when this
        // case ends. The pointer is not null even for empty text, so "" is stored as text and not
        // as NULL.
        rc = sqlite3_bind_text(m_stmt, index, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Blob: {
        const QByteArray b = value.toBlob();
        rc = sqlite3_bind_blob(m_stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail(m_handle, rc);
    return *this;
}

Statement& Statement::bind(const QString& name, const Value& value) {
    // The name includes its prefix, as in ":id". Index 0 means not found, since parameters count
    // from 1.
    const int index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    if (index == 0)
        throw Error(SQLITE_RANGE, QStringLiteral("Нет параметра %1").arg(name));
    return bind(index, value);
}

Statement& Statement::bindAll(const std::vector<Value>& values) {
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // A parameter left unbound would silently be NULL, so the count must match exactly. Two values
    // go to indexes 1 and 2.
    if (expected != static_cast<int>(values.size()))
        throw Error(
            SQLITE_RANGE,
            QStringLiteral("Ожидалось параметров: %1, передано: %2").arg(expected).arg(values.size()));
    for (int i = 0; i < expected; ++i)
        bind(i + 1, values[static_cast<size_t>(i)]);
    return *this;
}

// Needed before binding again once the statement has been stepped; the old values are cleared as
// well, so none carries over to the next run.
void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Ends the failed run, so that it holds no locks while the error travels up.
    sqlite3_reset(m_stmt);
    fail(m_handle, rc);
}

int Statement::exec() {
    while (step()) {
    }
    // The engine counts rows for INSERT, UPDATE and DELETE; after another kind of statement this
    // is still the count of the last such change.
    return sqlite3_changes(m_handle);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const {
    return m_names->value(i);
}

// Valid only after step() has returned true. The type is that of the value in this row, so one
// column may give different types from row to row.
Value Statement::column(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        // The length is asked for after the text, because fetching the text may convert the value
        // and change its size.
        return Value(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return Value(QByteArray(p, sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return {};
    }
}

Record Statement::record() const {
    const int n = columnCount();
    std::vector<Value> values;
    values.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        values.push_back(column(i));
    return Record(m_names, std::move(values));
}

} // namespace db
