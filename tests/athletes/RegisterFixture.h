#pragma once

#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>

namespace athletes::test {

// A fresh data file in a pinned test world, with helpers that add the rows
// the athlete register works on.
class RegisterFixture {
public:
    RegisterFixture();
    ~RegisterFixture();

    testenv::TestEnv env;
    db::Database database;

    // Adds an athlete of `section` (default "1"); fields not given stay NULL.
    // The key is the ID as text unless GIRL_KEY is given.
    std::int64_t addAthlete(const QString& name, const QHash<QString, db::Value>& fields = {},
                            const QString& section = QStringLiteral("1"));
    void addGroup(const QString& name, const QString& section = QStringLiteral("1"));
    void addCoach(const QString& name, const QString& section = QStringLiteral("1"));
    void addBase(const QString& name, int index);
    QString field(std::int64_t id, const QString& field) const;
    db::Value value(std::int64_t id, const QString& field) const;
};

} // namespace athletes::test
