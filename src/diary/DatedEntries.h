#pragma once

#include "diary/DatedTable.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace diary {

// The dated entries of one athlete in one of the two dated diaries: listed in
// the order of their dates (entries of one day in the order they were made),
// added with a date alone, re-dated, deleted and edited one text at a time.
// An entry is found by its ID; the athlete by the key, compared as text.
class DatedEntries {
public:
    struct Entry {
        qint64 id = 0;
        QString girlKey;
        QString date;
        QStringList texts; // Null fields as empty texts
    };

    static std::vector<Entry> load(const db::Database& database, const DatedTable& table,
                                   const QString& girlKey);
    // Each date once, in the order of the entries.
    static QStringList dates(const std::vector<Entry>& entries);

    static qint64 add(const db::Database& database, const DatedTable& table, const QString& girlKey,
                      const QString& date);
    // False when the entry is gone.
    static bool redate(const db::Database& database, const DatedTable& table, qint64 id, const QString& date);
    static bool remove(const db::Database& database, const DatedTable& table, qint64 id);
    // `text` is the index of the text field (0 = the first text column).
    static bool saveText(const db::Database& database, const DatedTable& table, qint64 id, int text,
                         const QString& value);
};

} // namespace diary
