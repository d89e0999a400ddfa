#pragma once

#include "competitions/CompetitionContext.h"
#include "competitions/CompetitionDocuments.h"
#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

namespace competitions_test {

// The main window as the competition windows see it: the refreshes they ask for.
class RecordingHooks : public MainHooks {
public:
    void FillEvent() override {
        calls << QStringLiteral("FillEvent");
        if (onFillEvent)
            onFillEvent();
    }
    void FillDiaryEvents() override {
        calls << QStringLiteral("FillDiaryEvents");
        if (onFillDiaryEvents)
            onFillDiaryEvents();
    }
    void FillCombo() override { calls << QStringLiteral("FillCombo"); }
    void FillCard() override { calls << QStringLiteral("FillCard"); }
    QStringList calls;
    std::function<void()> onFillEvent;
    std::function<void()> onFillDiaryEvents;
};

// The documents the windows asked for, by name and window.
class RecordingDocuments : public competitions::CompetitionDocuments {
public:
    void EventCard(competitions::frmEventsAll&) override { asked << QStringLiteral("EventCard list"); }
    void EventReq(competitions::frmEventsAll&) override { asked << QStringLiteral("EventReq list"); }
    void UnloadList(competitions::frmEventsAll&) override { asked << QStringLiteral("UnloadList list"); }
    void EventCard(competitions::frmEventEdit&) override { asked << QStringLiteral("EventCard editor"); }
    void EventReq(competitions::frmEventEdit&) override { asked << QStringLiteral("EventReq editor"); }
    void UnloadList(competitions::frmEventEdit&) override { asked << QStringLiteral("UnloadList editor"); }
    void EventRep(competitions::frmEventsAll&) override { asked << QStringLiteral("EventRep list"); }
    void EventRep(competitions::frmEventEdit&) override { asked << QStringLiteral("EventRep editor"); }
    void PrintCard(competitions::frmEvent&) override { asked << QStringLiteral("PrintCard"); }
    QStringList asked;
};

// A fresh data file with a second section, the shared state of section "1"
// and helpers that store athletes, competitions and participations.
class CompetitionFixture : public ::testing::Test {
protected:
    CompetitionFixture();

    competitions::Context context();
    // An athlete of `section`; its key is its ID as text unless GIRL_KEY is given.
    QString athlete(const QString& name, const QHash<QString, db::Value>& fields = {},
                    const QString& section = QStringLiteral("1"));
    // A stored competition of `section` with its key; dates as ISO text.
    QString competition(const QString& name, const QString& from, const QString& to = {},
                        const QString& section = QStringLiteral("1"), const QString& level = {},
                        const QString& city = {});
    // A participation of `athleteKey` in the competition `eventKey`, with its
    // key; `fields` fill the rest.
    QString participation(const QString& eventKey, const QString& athleteKey,
                          const QHash<QString, db::Value>& fields = {},
                          const QString& section = QStringLiteral("1"));
    void insert(const QString& table, const QHash<QString, db::Value>& fields);
    // Queues an answer; out of line, which keeps one of GCC's uninitialised-
    // value guesses about std::variant out of the build.
    void answer(ui::Answer a);

    QString value(const QString& sql, const std::vector<db::Value>& params = {});
    long long count(const QString& sql, const std::vector<db::Value>& params = {});
    QStringList column(const QString& sql, const std::vector<db::Value>& params = {});

    testenv::TestEnv env;
    db::Database database;
    MainState state;
    RecordingHooks hooks;
    RecordingDocuments documents;
    QString section2;
};

} // namespace competitions_test
