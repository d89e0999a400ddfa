#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace elements {

// ElementSetKind: the performed and the wanted elements of an athlete.
enum class ElementSetKind { Performed = 0, Wanted = 1 };

// The athletes' element sets (DIARY_SYM): one row per element in a set, by
// athlete key (compared as text), table number and kind. The same element may
// stand in a set more than once. A row whose element was deleted from the
// catalogue stays stored and is not listed.
class ElementSets {
public:
    struct Row {
        std::int64_t id = 0;   // DIARY_SYM_ID
        std::int64_t code = 0; // the element's ID
        QString name;
        QString score;
        QByteArray symbol;
        QByteArray picture;
    };

    explicit ElementSets(const db::Database& database) : m_db(database) {}

    std::vector<Row> rows(const QString& girlKey, std::int64_t tableNumber, int kind) const;
    std::int64_t add(std::int64_t elementId, const QString& girlKey, std::int64_t tableNumber,
                     int kind) const;
    void remove(std::int64_t rowId) const;

private:
    const db::Database& m_db;
};

} // namespace elements
