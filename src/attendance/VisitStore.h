#pragma once

#include <QString>

namespace db {
class Database;
}

namespace attendance {

// The one writer of VISITS: one row per athlete and marked day, none for a
// day without a mark. A change is stored the moment it is made.
class VisitStore {
public:
    explicit VisitStore(const db::Database& database) : m_db(database) {}

    // The day's mark of the athlete `girlKey` (compared as text): 0 to 3
    // writes it into the day's row, adding the row when there is none; -1
    // deletes the day's row. The data file keeps one row per athlete and day
    // (a unique key); should it hold more, they are changed or deleted
    // together, so the day reads back as it was set.
    void SaveVisit(const QString& girlKey, int day, int month, int year, int mark) const;
    // The day's mark as the journal reads it: the first of the day's rows
    // that holds one of the four marks; -1 when there is none.
    int storedMark(const QString& girlKey, int day, int month, int year) const;

    // The message of a failed store: "Ошибка 3201 . Обновите данные!" for
    // 3201, else "Ошибка " + number + " " + description.
    static QString failureText(int number, const QString& description);

private:
    const db::Database& m_db;
};

} // namespace attendance
