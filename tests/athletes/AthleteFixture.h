#pragma once

#include "core/DataFile.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace athletes_test {

using Fields = std::vector<std::pair<QString, db::Value>>;

// A fresh data file with the real schema, and quick ways to add rows.
class AthleteFixture : public ::testing::Test {
protected:
    AthleteFixture();

    std::int64_t addRow(const QString& table, const Fields& fields) const;
    // An athlete of the given section; GIRL_KEY is the ID as text unless given.
    std::int64_t addGirl(const QString& section, const QString& name, Fields more = {}) const;
    QString keyOf(std::int64_t id) const;
    int count(const QString& table, const QString& where = QStringLiteral("1"),
              const std::vector<db::Value>& params = {}) const;
    QStringList column(const QString& sql, const std::vector<db::Value>& params = {}) const;

    testenv::TestEnv env;
    db::Database database;
};

} // namespace athletes_test
