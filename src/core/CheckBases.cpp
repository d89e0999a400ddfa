#include "core/CheckBases.h"

#include "core/ErrorReport.h"
#include "core/Schema.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {
namespace {

// Error numbers of the failures the upgrade finds itself; the engine's own
// failures keep the engine's numbers.
constexpr int kErrFileAccess = 75;     // a file that cannot be copied, renamed or deleted
constexpr int kErrTableMissing = 3078; // a table of the old file that the new one lacks
constexpr int kErrFieldMissing = 3265; // a field of the old table that the new one lacks

QString quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

[[noreturn]] void fileError(const QString& what, const QFile& file) {
    throw db::Error(kErrFileAccess, what + QStringLiteral(": ") + file.errorString());
}

void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        fileError(QStringLiteral("Не удалось удалить файл %1").arg(QDir::toNativeSeparators(path)), file);
}

void renameFile(const QString& from, const QString& to) {
    QFile file(from);
    if (!file.rename(to))
        fileError(QStringLiteral("Не удалось переименовать файл %1 в %2")
                      .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)),
                  file);
}

// A data file together with the engine's journal files that belong to it: a
// journal left beside a new file of the same name would be applied to it.
void removeDataFile(const QString& path) {
    for (const char* suffix : {"-journal", "-wal", "-shm", ""})
        removeFile(path + QLatin1String(suffix));
}

bool hasJournal(const QString& path) {
    return QFileInfo::exists(path + QLatin1String("-journal")) ||
           QFileInfo::exists(path + QLatin1String("-wal"));
}

QStringList fieldsOf(const db::Database& database, const QString& schema, const QString& table) {
    return database.column(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                           {table, schema});
}

bool isAutoIncrement(const db::Database& database, const QString& table) {
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' "
                                      "AND name = ? COLLATE NOCASE AND sql LIKE '%AUTOINCREMENT%'"),
                       {table})
               .toInt() > 0;
}

bool hasSequenceTable(const db::Database& database, const QString& schema) {
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE name = 'sqlite_sequence'")
                           .arg(schema))
               .toInt() > 0;
}

// An ID once given out in the old file is not given out again by the new one,
// even when its row was deleted since.
void carrySequence(const db::Database& work, const QString& table) {
    if (!hasSequenceTable(work, QStringLiteral("old")) || !isAutoIncrement(work, table))
        return;
    const db::Value oldSeq = work.scalar(
        QStringLiteral("SELECT seq FROM old.sqlite_sequence WHERE name = ? COLLATE NOCASE"), {table});
    if (oldSeq.isNull())
        return;
    if (work.exec(
            QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ? COLLATE NOCASE"),
            {oldSeq, table}) == 0)
        work.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"),
                  {table, oldSeq});
}

// Copies one table of the old file ("old") into the working file ("main"):
// field by field in field order, the ID included.
void copyTable(const db::Database& work, const QString& table) {
    const QStringList oldFields = fieldsOf(work, QStringLiteral("old"), table);
    if (oldFields.isEmpty())
        return; // a table new in this version keeps the rows it was shipped with
    const QStringList newFields = fieldsOf(work, QStringLiteral("main"), table);
    const QString source = QStringLiteral("old.") + quoted(table);
    if (newFields.isEmpty()) {
        if (work.scalar(QStringLiteral("SELECT count(*) FROM ") + source).toInt() == 0)
            return;
        throw db::Error(
            kErrTableMissing,
            QStringLiteral("В новом файле данных нет таблицы %1, её записи были бы потеряны").arg(table));
    }
    if (oldFields.size() > newFields.size())
        throw db::Error(kErrFieldMissing,
                        QStringLiteral("В таблице %1 нового файла данных нет поля номер %2 (%3)")
                            .arg(table)
                            .arg(newFields.size())
                            .arg(oldFields.at(newFields.size())));
    const QString target = QStringLiteral("main.") + quoted(table);
    work.exec(QStringLiteral("DELETE FROM ") + target);
    if (oldFields.size() == newFields.size() && !hasUniqueKeys(table)) {
        // Same fields: a plain positional copy, which the engine carries out
        // record by record without decoding them.
        work.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(target, source));
    } else {
        QStringList to;
        QStringList from;
        for (qsizetype i = 0; i < oldFields.size(); ++i) {
            to << quoted(newFields.at(i));
            from << quoted(oldFields.at(i));
        }
        // Row by row, an index is quicker built once at the end than kept
        // up to date. A key the new layout makes unique may hold several rows
        // in the old file: they are brought down to the one the program shows
        // before the indexes are made again.
        QStringList indexes;
        for (const db::Record& r :
             work.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = "
                                       "'index' AND tbl_name = ? COLLATE NOCASE AND sql IS NOT "
                                       "NULL"),
                        {table})) {
            work.execScript(QStringLiteral("DROP INDEX main.") + quoted(r.at(0).toString()));
            indexes << r.at(1).toString();
        }
        work.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                      .arg(target, to.join(u','), from.join(u','), source));
        settleUniqueKeys(work, table);
        for (const QString& sql : indexes)
            work.execScript(sql);
    }
    carrySequence(work, table);
}

// Fills the working file: a fresh copy of the upgrade file with every row of
// the data file. Nothing of the data file or the upgrade file is changed.
void pump(const UpgradeFiles& files, const QStringList& tables) {
    removeDataFile(files.work);
    {
        QFile shipped(files.upgrade);
        if (!shipped.copy(files.work))
            fileError(
                QStringLiteral("Не удалось скопировать файл %1").arg(QDir::toNativeSeparators(files.upgrade)),
                shipped);
    }
    QFile::setPermissions(files.work, QFile::permissions(files.work) | QFile::WriteOwner | QFile::ReadOwner);
    try {
        db::Database work(files.work, db::Database::Mode::ReadWrite);
        // The working file is thrown away when anything fails, so its own
        // rollback journal need not reach the disk.
        work.execScript(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        work.exec(QStringLiteral("ATTACH DATABASE ? AS old"), {files.data});
        {
            db::Transaction tx(work);
            for (const QString& table : tables)
                copyTable(work, table);
            tx.commit();
        }
        work.execScript(QStringLiteral("DETACH DATABASE old"));
        work.close();
    } catch (...) {
        try {
            removeDataFile(files.work);
        } catch (const db::Error&) {
            // The first failure is the one to report; a stale working file is
            // replaced at the next attempt.
        }
        throw;
    }
}

// Puts the working file in the data file's place; the old data file stays
// beside it as the backup until the new one is there.
void replace(const UpgradeFiles& files) {
    if (hasJournal(files.data))
        throw db::Error(kErrFileAccess, QStringLiteral("Файл данных %1 занят другой программой")
                                            .arg(QDir::toNativeSeparators(files.data)));
    // A backup left by an earlier upgrade is older than the data file.
    removeFile(files.backup);
    renameFile(files.data, files.backup);
    try {
        renameFile(files.work, files.data);
    } catch (...) {
        QFile::rename(files.backup, files.data);
        throw;
    }
    removeFile(files.upgrade);
    // The new data file is in place; a backup that cannot be removed is
    // removed by the next upgrade.
    QFile::remove(files.backup);
}

// An upgrade stopped half-way: the data file may be in its backup (stopped
// between the two renames), and the working file is never to be trusted.
void recover(const UpgradeFiles& files) {
    if (!QFileInfo::exists(files.data) && QFileInfo::exists(files.backup))
        renameFile(files.backup, files.data);
    if (QFileInfo::exists(files.work))
        removeDataFile(files.work);
}

// A journal that a stopped program left beside a file (killed in the middle
// of a write): the engine rolls back a live one, or discards one that never
// got its header written, before the upgrade reads the file or asks whether
// another program has it open.
void settleJournal(const QString& path) {
    if (!hasJournal(path))
        return;
    db::Database(path, db::Database::Mode::ReadWrite).discardStaleJournal();
}

void report(int number, const QString& description) {
    ui::prompt().msgBox(QStringLiteral("Ошибка ") + QString::number(number) + QStringLiteral(", ") +
                            description,
                        ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace

UpgradeFiles::UpgradeFiles(const QString& folder)
    : data(QDir(folder).filePath(QStringLiteral("Tolvark.mdb"))),
      upgrade(QDir(folder).filePath(QStringLiteral("tmpTolvark.mdb"))),
      work(QDir(folder).filePath(QStringLiteral("tmpTolvark.mdb.part"))),
      backup(QDir(folder).filePath(QStringLiteral("Tolvark.mdb.bak"))) {}

UpgradeOutcome upgradeDataFile(const QString& folder, const QStringList& tables) {
    const UpgradeFiles files(folder);
    recover(files);
    if (!QFileInfo::exists(files.upgrade))
        return UpgradeOutcome::Nothing;
    settleJournal(files.upgrade);
    if (!QFileInfo::exists(files.data)) {
        renameFile(files.upgrade, files.data);
        return UpgradeOutcome::Installed;
    }
    settleJournal(files.data);
    pump(files, tables);
    try {
        replace(files);
    } catch (...) {
        // The filled copy is of no use to the next attempt, which starts
        // afresh; it would only take up the disk.
        try {
            removeDataFile(files.work);
        } catch (const db::Error&) {
        }
        throw;
    }
    return UpgradeOutcome::Upgraded;
}

std::optional<UpgradeOutcome> CheckBases(const QString& folder, const QStringList& tables) {
    try {
        return upgradeDataFile(folder, tables);
    } catch (...) {
        const ErrorReport error = ErrorReport::ofCurrentException();
        report(error.number, error.description);
    }
    return std::nullopt;
}

std::optional<UpgradeOutcome> CheckBases(const QString& folder) {
    QStringList tables;
    for (const TableDef& t : schemaTables())
        tables << t.name;
    return CheckBases(folder, tables);
}

} // namespace core
