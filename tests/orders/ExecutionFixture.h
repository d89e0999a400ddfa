#pragma once

#include "core/DataFile.h"
#include "core/SavedOrderRow.h"
#include "orders/execution/ExecutionOrder.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orders_test {

using Fields = std::vector<std::pair<QString, db::Value>>;

// One athlete row of an order with the parameters of its paragraph.
struct Line {
    QString girlKey;
    QString groupTo;
    QString coachTo;
    QString base;
    int grade = -1;    // column 15; -1 leaves it empty
    QString effective; // column 13, "DD.MM.YYYY"
    QString groupFrom; // column 9
    QString coachFrom; // column 11
    QString name = QStringLiteral("Иванову Анну");
};

// A fresh data file with the real schema (section "1"), athletes added by
// key, and saved orders made through the order core.
class ExecutionFixture : public ::testing::Test {
protected:
    ExecutionFixture();

    // An athlete of section "1" with GIRL_KEY = key and the given fields.
    void addGirl(const QString& key, const Fields& fields = {}) const;
    // A saved order of `kind`, number and date, with one paragraph row and
    // the lines; returns it as an execution reads it.
    orders::ExecutionOrder saveOrder(int kind, const QString& number, const QDate& date,
                                     const std::vector<Line>& lines) const;
    // Every field of the athlete's GIRLS row (ID left out).
    QMap<QString, db::Value> girl(const QString& key) const;
    // Every row of every table, as text, to tell whether a data file changed.
    QStringList dump() const;

    int count(const QString& table, const QString& where = QStringLiteral("1"),
              const std::vector<db::Value>& params = {}) const;
    db::Value field(const QString& sql, const std::vector<db::Value>& params = {}) const;

    testenv::TestEnv env;
    db::Database database;
};

} // namespace orders_test
