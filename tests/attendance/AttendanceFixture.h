#pragma once

#include "core/DataFile.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace attendance_test {

using Fields = std::vector<std::pair<QString, db::Value>>;

// A fresh data file with the real schema, today fixed at 15.03.2024, and
// quick ways to add athletes, their enrolment and expulsion orders and
// stored marks.
class AttendanceFixture : public ::testing::Test {
protected:
    AttendanceFixture();
    ~AttendanceFixture() override;

    // An athlete of section "1" unless given; GIRL_KEY is the ID as text unless given.
    QString addGirl(const QString& name, Fields more = {}) const;
    // An executed order's history row; dates as stored (ISO), null for none.
    void addOrder(const QString& parent, int kind, const QString& fromDate,
                  const QString& orderDate = {}) const;
    // Enrolled (kind 0) from that day, for athletes whose period is no matter.
    void enrol(const QString& parent, const QString& from = QStringLiteral("2020-01-01")) const;
    void addVisit(const QString& parent, int day, int month, int year, int mark) const;

    int count(const QString& table, const QString& where = QStringLiteral("1"),
              const std::vector<db::Value>& params = {}) const;
    db::Value field(const QString& sql, const std::vector<db::Value>& params = {}) const;
    // The last document handed to the shell; empty when none was.
    QString document() const;

    testenv::TestEnv env;
    db::Database database;

private:
    QByteArray m_oldTmp;
};

} // namespace attendance_test
