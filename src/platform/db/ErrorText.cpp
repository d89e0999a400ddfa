/*
 * Turns a failed engine call into a db::Error worded for the user. Damage is remembered on the
 * connection itself, in its query_only setting: engineError() switches it on when damage is
 * reported and, when a write is refused later, reads it back through writesStopped(). The text
 * comes from errorSentence() first and from the engine second.
 */
#include "platform/db/ErrorText.h"

#include <sqlite3.h>

namespace db {
namespace {

// When the setting cannot be read the answer is false, and engineError() then keeps the code it
// was given.
bool writesStopped(sqlite3* handle) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA query_only", -1, &st, nullptr) != SQLITE_OK)
        return false;
    const bool on = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return on;
}

} // namespace

QString errorSentence(int code) {
    // Extended codes hold the basic one in their low byte: SQLITE_IOERR_READ, 266, is handled as
    // 10, SQLITE_IOERR.
    switch (code & 0xFF) {
    case SQLITE_PERM:
        return QStringLiteral("Нет доступа к файлу данных. Проверьте права на файл и на папку программы.");
    case SQLITE_BUSY:
        return QStringLiteral(
            "Файл данных занят другой программой. Закройте её (или подождите) и повторите действие.");
    case SQLITE_LOCKED:
        return QStringLiteral("Файл данных занят другой операцией. Повторите действие.");
    case SQLITE_NOMEM:
        return QStringLiteral("Недостаточно памяти. Закройте другие программы и повторите действие.");
    case SQLITE_READONLY:
        return QStringLiteral("Файл данных открыт только для чтения, изменения в него не записать. "
                              "Проверьте права на файл и на папку программы.");
    case SQLITE_IOERR:
        return QStringLiteral("Не удалось прочитать или записать файл данных на диске.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Файл данных повреждён. Изменения в него больше не записываются; "
                              "восстановите файл из резервной копии.");
    case SQLITE_FULL:
        return QStringLiteral("На диске нет места для файла данных. Освободите место и повторите действие.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Не удалось открыть файл данных или его журнал. Проверьте права на файл и на "
                              "папку программы.");
    case SQLITE_NOTADB:
        return QStringLiteral("Это не файл данных программы.");
    default:
        return {};
    }
}

Error engineError(sqlite3* handle, int code) {
    code &= 0xFF;
    if (handle && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB))
        sqlite3_exec(handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    else if (handle && code == SQLITE_READONLY && writesStopped(handle))
        code = SQLITE_CORRUPT; // refused because the file was found damaged
    QString text = errorSentence(code);
    if (text.isEmpty())
        text = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(code));
    return Error(code, text);
}

} // namespace db
