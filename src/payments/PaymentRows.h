#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace payments {

// The table PAYMENTS: one row per athlete and calendar month, addressed by
// its PAYMENT_KEY (its PAYMENT_ID as text). A month's row is found by the
// athlete's key, the month's name and the year; where several match, the
// first one stored counts. Every write of more than one row runs in one
// transaction.
class PaymentRows {
public:
    explicit PaymentRows(const db::Database& database) : m_db(database) {}

    // The fields of a new row. A base, group or coach without value stays
    // without value; amounts without value are stored without value.
    struct NewRow {
        QString girlKey;
        QString girlName;
        QString section;
        int monthIndex = 0; // the name is the month's
        int year = 0;
        QString date;
        std::optional<qint64> paid;
        std::optional<qint64> charged;
        QString note;
        db::Value base;
        db::Value group;
        db::Value coach;
    };

    // Adds the row and sets its key; returns the key.
    QString create(const NewRow& row) const;
    // The key of the athlete's row of the month, if there is one.
    std::optional<QString> find(const QString& girlKey, int monthIndex, int year) const;
    // The athlete key of a row; nothing when no row has that key.
    std::optional<QString> parentOf(const QString& paymentKey) const;

    // Deletes every empty row of every section and month: both amounts 0 or
    // without value. A row that holds a note is kept. Returns how many went.
    int ClearBase() const;

    // What the payment dialog stores into a row: the date, both amounts (an
    // empty amount is 0) and the note. False when no row has that key.
    bool store(const QString& paymentKey, const QString& date, qint64 paid, qint64 charged,
               const QString& note) const;
    // One field of the row; nothing stores no value. False when no row has
    // that key.
    bool setPaid(const QString& paymentKey, const std::optional<qint64>& paid) const;
    bool setCharged(const QString& paymentKey, const std::optional<qint64>& charged) const;
    bool setDate(const QString& paymentKey, const QString& date) const;

    // "WHERE PAYMENT_ID = <the first row with the key>", the condition by
    // which every write finds its row; its parameter is the key.
    static QString byKey();

private:
    bool update(const QString& assignments, std::vector<db::Value> values, const QString& paymentKey) const;
    const db::Database& m_db;
};

} // namespace payments
