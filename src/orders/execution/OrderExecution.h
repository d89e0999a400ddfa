#pragma once

#include "orders/execution/ExecutionOrder.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace orders {

struct ExecutionOptions {
    // The history rows keep the athlete row's training base (ORDER_BASE_TO);
    // the register has never written it.
    bool writeBaseTo = true;
    // Called before every write to the data file with its number, counted
    // from 1 in each execution or cancel. Tests make a write fail by throwing
    // from here.
    std::function<void(int)> beforeWrite;
};

// Executing a saved order and cancelling it, without windows. An execution
// walks the order's athlete rows: an athlete whom a later execution of the
// same kind (and grade) has already changed is left alone; for every other
// one it keeps an undo snapshot (PREV) of the athlete as it was, writes the
// kind's fields into GIRLS and adds a history row (ORDERS); then it marks the
// order executed. A cancel deletes the order's history rows, writes the
// changed fields back from each snapshot that no later one of the same kind
// (and grade) follows, deletes the snapshots and clears the mark. Each runs
// in one transaction: a failure leaves the data file as it was.
class OrderExecution {
public:
    explicit OrderExecution(const db::Database& database, ExecutionOptions options = {});

    // Why the order cannot be executed (a date that is no date, an athlete
    // row of a grade order without a grade 0 to 7), or nothing.
    static std::optional<QString> refusal(const ExecutionOrder& order);

    // Executes an order of a kind 0 to 7 (other kinds change nothing and are
    // not marked). Returns the number of athletes changed: those left alone
    // and those whose GIRLS row is gone are not counted. Throws db::Error,
    // and core::AppError with the refusal.
    int execute(const ExecutionOrder& order);
    // Cancels the executed order `key`; returns the number of athletes
    // written back. Throws db::Error.
    int cancel(const QString& key);
    // Sets the executed mark of the saved order.
    void markTransaction(const QString& key, bool executed);

    // The skip rule: a snapshot of the athlete for the same kind dated after
    // `date` (whole days); for the grade kinds one of the same grade only
    // (`grade`, NULL for the other kinds).
    bool laterSnapshot(const QString& girlKey, int kind, const QDate& date, const db::Value& grade) const;

    // The day from which an athlete row's order takes effect: the row's own
    // date (column 13), else the order's date.
    static QDate effectiveDate(const core::SavedOrderRow& row, const QDate& orderDate);
    // The last day an awarded grade is valid: "МС" without limit (31.12.9999),
    // "КМС" three years, the others two.
    static QDate gradeExpiry(int grade, const QDate& effective);
    // The grade index of an athlete row (column 15), when it is 0 to 7.
    static std::optional<int> gradeOf(const core::SavedOrderRow& row);

private:
    int write(db::Statement& statement);
    int write(const QString& sql, const std::vector<db::Value>& params);

    const db::Database& m_db;
    ExecutionOptions m_options;
    int m_writes = 0;
    // The skip rule's queries, without and with the grade, prepared once.
    mutable std::array<std::optional<db::Statement>, 2> m_later;
};

} // namespace orders
