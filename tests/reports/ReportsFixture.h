#pragma once

#include "core/MainState.h"
#include "platform/db/Database.h"
#include "reports/ReportInput.h"
#include "support/DataRows.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace reports_test {

using Fields = testenv::Fields;

// A fresh data file, the main window's variables and a list of athletes;
// the reports' documents go to a temporary folder of the test's own and are
// "opened" by the recording shell.
class ReportsFixture : public ::testing::Test {
protected:
    ReportsFixture();
    ~ReportsFixture() override;

    std::int64_t addRow(const QString& table, const Fields& fields) const;
    // An athlete; GIRL_KEY is the ID as text unless given. Listed in order.
    std::int64_t addGirl(const QString& name, Fields more = {});
    // Highlights the list's row at `position` (from 1); 0 for none.
    void select(int position);
    reports::ReportInput input();
    // Queues an answer; out of line, which keeps one of GCC's uninitialised-
    // value guesses about std::variant out of the build.
    void answer(ui::Answer a);
    // The last document handed over.
    QString document() const;

    testenv::TestEnv env;
    db::Database database;
    MainState state;
    std::vector<reports::ListItem> list;
    int orderKind = 0;

private:
    QByteArray m_oldTmp;
};

// A stored photo as the card keeps it: a bitmap of the photo frame's size.
QByteArray photoBitmap(int seed = 0);

} // namespace reports_test
