#pragma once

#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

namespace diary_test {

// A fresh data file in a pinned test world; documents go to a temporary
// folder of the test's own and are "opened" by the recording shell.
class DiaryFixture : public ::testing::Test {
protected:
    DiaryFixture();
    ~DiaryFixture() override;

    // An athlete of section "1"; the key is the ID as text unless given.
    qint64 addAthlete(const QString& name, const QString& key = {});
    QString keyOf(qint64 id) const;
    // A competition result of the athlete; `fields` are EVENTS fields.
    qint64 addResult(const QString& girlKey, const QString& name, const QString& startIso,
                     const QHash<QString, db::Value>& fields = {});
    db::Value eventField(qint64 eventId, const QString& field) const;
    // The last document handed over; empty when none was.
    QString document() const;
    // Answers the next question.
    void answer(ui::Answer a);

    testenv::TestEnv env;
    db::Database database;

private:
    QByteArray m_oldTmp;
};

} // namespace diary_test
