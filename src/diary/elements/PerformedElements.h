#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace elements {

// The elements an athlete performed at a training (DIARY_EL), by athlete key
// (compared as text) and training date, stored as "dd.mm.yyyy" text. The three
// texts stay NULL until edited. A row whose element was deleted from the
// catalogue stays stored and is not listed.
class PerformedElements {
public:
    enum class Field { Errors = 4, Reasons = 5, Remedy = 6 }; // the grid's columns
    struct Row {
        std::int64_t id = 0;   // DIARY_EL_ID
        std::int64_t code = 0; // the element's ID
        QString name;
        QString score;
        QString errors;
        QString reasons;
        QString remedy;
        QByteArray symbol;
        QByteArray picture;
    };

    explicit PerformedElements(const db::Database& database) : m_db(database) {}

    // The stored form of a training date.
    static QString dateText(const QDate& date);

    std::vector<Row> rows(const QString& girlKey, const QString& dateText) const;
    std::int64_t add(std::int64_t elementId, const QString& girlKey, const QString& dateText) const;
    // False when the row is gone.
    bool setText(std::int64_t rowId, Field field, const QString& text) const;
    void remove(std::int64_t rowId) const;

private:
    const db::Database& m_db;
};

} // namespace elements
