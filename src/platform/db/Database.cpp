/*
 * Wraps one SQLite connection and runs SQL over it with bound parameters. Opening a file also sets
 * the connection's lock wait and its own text functions and collations, then reads the schema, so
 * a file that is no database fails at once. The query helpers share one path: prepare a statement
 * on the handle, bind the values, step it and copy the results out. Transactions are savepoints,
 * which lets them nest and undoes the work when one is destroyed uncommitted. Failures surface as
 * exceptions built from the engine's state.
 */
#include "platform/db/Database.h"

#include "platform/db/ErrorText.h"
#include "platform/db/TextRules.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>

namespace db {
namespace {

QString textArg(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy before the local byte array goes out of
    // scope.
    sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void sqlUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, text::upper(textArg(argv[0])));
}

void sqlLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, text::lower(textArg(argv[0])));
}

// like(pattern, value [, escape]) as SQLite calls it for "value LIKE pattern".
void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        // Counted in UTF-16 units, so an empty string is refused, and so is a character beyond
        // U+FFFF, which takes two.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // SQLite passes the pattern first: name LIKE 'A%' arrives as like('A%', name).
    sqlite3_result_int(ctx, text::like(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

int collateRussian(void*, int na, const void* a, int nb, const void* b) {
    return text::compareRussianUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

int collateNoCase(void*, int na, const void* a, int nb, const void* b) {
    return text::compareNoCaseUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// SQLite keeps functions and collations per connection, so this must run on each new handle. A
// schema or query that names RU or CI fails on a connection without them.
void registerTextRules(sqlite3* h) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "upper", 1, flags, nullptr, sqlUpper, nullptr, nullptr);
    sqlite3_create_function(h, "lower", 1, flags, nullptr, sqlLower, nullptr, nullptr);
    sqlite3_create_function(h, "like", 2, flags, nullptr, sqlLike, nullptr, nullptr);
    sqlite3_create_function(h, "like", 3, flags, nullptr, sqlLike, nullptr, nullptr);
    sqlite3_create_collation(h, "RU", SQLITE_UTF8, nullptr, collateRussian);
    sqlite3_create_collation(h, "CI", SQLITE_UTF8, nullptr, collateNoCase);
}

} // namespace

Database::~Database() {
    close();
}

Database::Database(Database&& other) noexcept : m_handle(other.m_handle), m_path(std::move(other.m_path)) {
    other.m_handle = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // The old handle is released before it is overwritten, or it would leak; the self-check
        // above keeps an object from closing the handle it is about to take.
        close();
        m_handle = other.m_handle;
        m_path = std::move(other.m_path);
        other.m_handle = nullptr;
    }
    return *this;
}

// The previous connection goes first, so a failed open leaves the object closed, not on its old
// file.
void Database::open(const QString& path, Mode mode) {
    close();
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadWriteCreate)
        flags |= SQLITE_OPEN_CREATE;
    else if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    if (mode != Mode::ReadWriteCreate && !QFileInfo::exists(path))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("Файл данных не найден: %1").arg(path));
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The error is built from the handle before it is closed. SQLite usually hands one back
        // even when opening fails, and it must still be closed.
        Error error = engineError(h, rc);
        sqlite3_close(h);
        throw error;
    }
    m_handle = h;
    m_path = path;
    // A locked file is retried for up to 5000 ms before a call fails as busy.
    sqlite3_busy_timeout(h, 5000);
    sqlite3_extended_result_codes(h, 0);
    registerTextRules(h);
    try {
        // The engine reads the header lazily; make a file that is no data
        // file fail here, on opening, and not in the middle of some window.
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

// Only the first row matters: a sound file gives the single row "ok", a damaged one a description
// of the problem.
void Database::verify() const {
    const Value check = scalar(QStringLiteral("PRAGMA quick_check"));
    if (check.toString() != QLatin1String("ok"))
        throw engineError(m_handle, SQLITE_CORRUPT);
}

void Database::verifyStructure() const {
    // A file cut short (a copy that stopped, a full disk) reads as zeros past
    // its end, which the engine would only notice on reaching those pages.
    const qint64 pages = scalar(QStringLiteral("PRAGMA page_count")).toInt();
    const qint64 pageSize = scalar(QStringLiteral("PRAGMA page_size")).toInt();
    // With 100 pages of 4096 bytes the file must hold at least 409600 bytes; 300000 would be
    // refused, while a longer file passes.
    if (QFileInfo(m_path).size() < pages * pageSize)
        throw engineError(m_handle, SQLITE_CORRUPT);
    // Each table's root page and the pages down to its first and last rows.
    const QStringList tables =
        column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0"));
    for (QString table : tables) {
        // Doubling the quote keeps the name one identifier: a"b is written as "a""b".
        table.replace(u'"', QLatin1String("\"\""));
        // NOT INDEXED: a query that needs no field would read a small index instead.
        scalar(QStringLiteral("SELECT * FROM \"%1\" NOT INDEXED LIMIT 1").arg(table));
        scalar(QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(table));
    }
}

void Database::discardStaleJournal() const {
    const QString journal = m_path + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    // Taking the write lock first means no other connection is midway through a write that needs
    // this journal. BEGIN fails inside an open transaction, so call this outside one.
    execScript(QStringLiteral("BEGIN IMMEDIATE"));
    QFile::remove(journal);
    execScript(QStringLiteral("COMMIT"));
}

bool Database::isReadOnly() const {
    return m_handle && sqlite3_db_readonly(m_handle, "main") == 1;
}

bool Database::writesStopped() const {
    return m_handle && scalar(QStringLiteral("PRAGMA query_only")).toInt() != 0;
}

void Database::close() {
    if (m_handle) {
        // With statements still unfinalized, close_v2 puts off the real release until the last of
        // them is gone.
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

Statement Database::prepare(const QString& sql) const {
    return Statement(m_handle, sql);
}

// Runs several statements separated by semicolons; those finished before a failing one are not
// undone here.
void Database::execScript(const QString& sql) const {
    char* err = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err);
        throw engineError(m_handle, rc);
    }
}

int Database::exec(const QString& sql, const std::vector<Value>& params) const {
    Statement st = prepare(sql);
    st.bindAll(params);
    return st.exec();
}

std::vector<Record> Database::query(const QString& sql, const std::vector<Value>& params) const {
    Statement st = prepare(sql);
    st.bindAll(params);
    std::vector<Record> rows;
    while (st.step())
        rows.push_back(st.record());
    return rows;
}

std::optional<Record> Database::queryOne(const QString& sql, const std::vector<Value>& params) const {
    Statement st = prepare(sql);
    st.bindAll(params);
    if (st.step())
        return st.record();
    return std::nullopt;
}

QStringList Database::column(const QString& sql, const std::vector<Value>& params) const {
    Statement st = prepare(sql);
    st.bindAll(params);
    QStringList out;
    while (st.step())
        out << st.column(0).toString();
    return out;
}

// Reads the first column of the first row only; with no row the result is a default Value.
Value Database::scalar(const QString& sql, const std::vector<Value>& params) const {
    Statement st = prepare(sql);
    st.bindAll(params);
    if (st.step())
        return st.column(0);
    return {};
}

// Values must follow the order of the fields: fields a and b give "INSERT INTO t (a,b) VALUES
// (?,?)".
std::int64_t Database::insert(const QString& table, const QStringList& fields,
                              const std::vector<Value>& values) const {
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    // Table and field names come from the program, never from the user.
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(u','), marks.join(u',')),
         values);
    return lastInsertId();
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_handle);
}

// The name is compared case-sensitively, and views do not count.
bool Database::tableExists(const QString& table) const {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), {table})
               .toInt() > 0;
}

QStringList Database::fieldNames(const QString& table) const {
    return column(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
}

// SQLite leaves autocommit mode inside a savepoint too, so an open Transaction also counts.
bool Database::inTransaction() const {
    return m_handle && !sqlite3_get_autocommit(m_handle);
}

Transaction::Transaction(const Database& database) : m_db(database) {
    static std::atomic<int> counter{0};
    // The atomic counter gives each savepoint its own name, so nested transactions release or roll
    // back their own level. An inner commit lasts only if the outer one commits too.
    m_name = QStringLiteral("vk_tx_%1").arg(++counter);
    m_db.execScript(QStringLiteral("SAVEPOINT %1").arg(m_name));
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // A destructor must not throw; the engine has already undone what it could.
        }
    }
}

void Transaction::commit() {
    m_db.execScript(QStringLiteral("RELEASE %1").arg(m_name));
    // Set only once RELEASE has succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

void Transaction::rollback() {
    // Set before the attempt, so that a rollback that throws is not repeated by the destructor.
    m_done = true;
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
    m_db.execScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_name));
}

} // namespace db
