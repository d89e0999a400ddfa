#pragma once

#include "core/DataFile.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace payments_test {

using Fields = std::vector<std::pair<QString, db::Value>>;

// A fresh data file with the real schema, today fixed at 15.03.2024, and
// quick ways to add athletes, payment rows and orders.
class PaymentFixture : public ::testing::Test {
protected:
    PaymentFixture();

    std::int64_t addRow(const QString& table, const Fields& fields) const;
    // An athlete of the section; GIRL_KEY is the ID as text unless given.
    QString addGirl(const QString& section, const QString& name, Fields more = {}) const;
    // A payment row with its key set; returns the key. Amounts in roubles,
    // nullptr for none.
    QString addPayment(const QString& parent, int year, int monthIndex, const db::Value& charged,
                       const db::Value& paid, Fields more = {}) const;
    // An executed order's history row of the athlete.
    void addOrder(const QString& parent, int kind, const QString& fromDate,
                  const QString& orderDate = {}) const;
    void addGroup(const QString& section, const QString& name, const db::Value& fee) const;

    int count(const QString& table, const QString& where = QStringLiteral("1"),
              const std::vector<db::Value>& params = {}) const;
    db::Value field(const QString& sql, const std::vector<db::Value>& params = {}) const;
    // Queues an answer to the next question; out of line, which keeps one of
    // GCC's uninitialised-value guesses about std::variant out of the build.
    void answer(ui::Answer a);

    testenv::TestEnv env;
    db::Database database;
};

} // namespace payments_test
