/*
 * Turns an SQLite result code into the Russian text shown when the data file cannot be opened. The
 * code's low byte picks the sentence; for access errors the file and its folder are looked at as
 * well, and a probe file decides whether the folder or the file is to blame. The full number is
 * then added for support.
 */
#include "core/OpenFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace core {
namespace {

// Whether a new file can be made in the folder: tried, since the permission
// bits do not tell (an administrator, a read-only disk, a network share).
bool takesNewFiles(const QString& folder) {
    // Asked first, so that a missing folder counts as one that takes no files.
    if (!QFileInfo(folder).isDir())
        return false;
    // The X's are replaced by a free name, and QTemporaryFile deletes the file when `probe` goes
    // out of scope, so the test leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString openFailureText(const QString& path, int number, const QString& description) {
    const QString file = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QString what;
    // SQLite's extended codes keep the primary code in the low byte: 266, a failed read, is 256 +
    // 10 and is handled as SQLITE_IOERR, 10.
    switch (number & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        what =
            QStringLiteral("Файл данных %1 занят другой программой. Закройте её и запустите программу снова.")
                .arg(file);
        break;
    case SQLITE_FULL:
        what = QStringLiteral("Файл данных %1 не записать: на диске нет места. Освободите место и запустите "
                              "программу снова.")
                   .arg(file);
        break;
    case SQLITE_CORRUPT:
        what = QStringLiteral("Файл данных %1 повреждён. Файл оставлен без изменений; восстановите его из "
                              "резервной копии.")
                   .arg(file);
        break;
    case SQLITE_NOTADB:
        what = QStringLiteral("Файл %1 — не файл данных программы. Файл оставлен без изменений.").arg(file);
        break;
    case SQLITE_NOMEM:
        what = QStringLiteral("Недостаточно памяти, чтобы открыть файл данных %1. Закройте другие программы "
                              "и запустите программу снова.")
                   .arg(file);
        break;
    case SQLITE_IOERR:
        what = QStringLiteral("Файл данных %1 не удалось прочитать с диска. Файл оставлен без изменений.")
                   .arg(file);
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        // The folder is blamed when there is no file and none can be made; an existing file is
        // never answered with a probe.
        if (!info.exists() && !takesNewFiles(folder))
            what = QStringLiteral("В папке %1 нельзя создать файл данных: папки нет, или запись в неё "
                                  "запрещена. Установите программу в папку, в которую можно записывать.")
                       .arg(QDir::toNativeSeparators(folder));
        else
            what =
                QStringLiteral("Нет доступа к файлу данных %1. Проверьте права на файл и на папку программы.")
                    .arg(file);
        break;
    default:
        // Returns at once because this text already ends with the number, and with the description
        // that the known cases leave out.
        return QStringLiteral(
                   "Не удалось открыть файл данных %1. Файл оставлен без изменений.\n\nОшибка %2 %3")
            .arg(file)
            .arg(number)
            .arg(description);
    }
    // The number is shown unmasked, 266 and not 10, so the exact cause is not lost.
    return what + QStringLiteral("\n\nОшибка %1").arg(number);
}

QString readOnlyWarningText(const QString& path) {
    return QStringLiteral("Файл данных %1 открыт только для чтения: изменения в него не записать. Проверьте "
                          "права на файл и на папку программы.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace core
