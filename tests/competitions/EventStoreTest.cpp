/*
 * Checks how a competition and its participants are written to the data file and read back, using
 * the database the fixture supplies. The save tests build an EventStore::Save with small helpers,
 * hand it to the store and then read EVENTS_HEADER and EVENTS with plain SQL, so the result
 * doesn't depend on the store's own loading. Keys returned by a first save go into a second one,
 * which is how kept, removed and added participants are told apart. Failures are provoked by a
 * trigger inside the data file, and the tables are then compared with their state before the save.
 */
#include "CompetitionFixture.h"

#include "competitions/EventStore.h"

#include <gtest/gtest.h>

using namespace competitions;

namespace {

class EventStoreTest : public competitions_test::CompetitionFixture {
protected:
    // A row without a key is a participation not stored yet; a key from an earlier save makes the
    // store update that record instead. Age group and type get fixed values, which the first test
    // looks for in EVENT_AGE_GROUP and EVENT_GROUP.
    ParticipantRow row(const QString& name, const QString& girlKey, const QString& key = {}) {
        ParticipantRow r;
        r.name = name;
        r.girlKey = girlKey;
        r.key = key;
        r.ageGroup = "2012";
        r.type = "Индивидуальная";
        return r;
    }
    // The braces fill EventStore::Save by position, so their order must follow its members: new
    // flag, competition key, section, header, rows. A new competition passes an empty key and
    // learns the real one from the result.
    EventStore::Save request(bool isNew, const QString& key, std::vector<ParticipantRow> rows) {
        return {isNew,
                key,
                "1",
                {"Кубок города", "Казань", "Областные", QDate(2024, 3, 1), QDate(2024, 3, 3)},
                std::move(rows)};
    }
    // Makes the data file refuse to store a participation of this athlete.
    void refuse(const QString& girlKey) {
        // RAISE(ABORT) fails only the one INSERT and leaves an open transaction standing, so
        // undoing the earlier statements is up to the store. The trigger's name is fixed, so a
        // second call needs the first trigger dropped.
        database.execScript(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON EVENTS WHEN NEW.EVENT_PARENT = "
                           "'%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(girlKey));
    }
    // The base class is constructed first, so the database exists by the time the store is given
    // it.
    EventStore store{database};
};

TEST_F(EventStoreTest, NewCompetitionWithTwoParticipantsGetsItsKeys) {
    const QString anna = athlete("Абрамова Анна");
    const QString vera = athlete("Белова Вера");
    ParticipantRow second = row("Белова Вера", vera);
    // Position in the array picks the column: slot 0 goes to EVENT_V1 and slot 3 to EVENT_V4. The
    // gap in the middle shows that empty slots keep their place and the last kind doesn't move up.
    second.kinds = {"Мяч", "", "", "Лента"};
    second.scores = {"9.5", "", "", "8.75"};
    second.notes = {"шаг", "", "", ""};
    second.ball = "18.25";
    second.res = "2";
    second.subGroup = "B";
    second.prog = "КМС";
    const EventStore::Saved saved = store.save(request(true, {}, {row("Абрамова Анна", anna), second}));

    // The query has no WHERE because this save made the only header. The returned key must equal
    // both the row's id and its key column.
    EXPECT_EQ(saved.eventKey, value("SELECT EVENTS_H_ID FROM EVENTS_HEADER"));
    EXPECT_EQ(value("SELECT EVENTS_H_KEY FROM EVENTS_HEADER"), saved.eventKey);
    EXPECT_EQ(value("SELECT EVENTS_H_SECTION FROM EVENTS_HEADER"), "1");
    EXPECT_EQ(value("SELECT EVENTS_H_DATE_FROM FROM EVENTS_HEADER"), "2024-03-01");
    ASSERT_EQ(saved.keys.size(), 2u);
    EXPECT_NE(saved.keys[0], saved.keys[1]);
    for (const QString& key : saved.keys)
        EXPECT_EQ(value("SELECT EVENT_ID FROM EVENTS WHERE EVENT_KEY = ?", {key}), key);
    // Ids grow in the order the rows were passed, so ordering by EVENT_ID gives back the request's
    // order.
    EXPECT_EQ(column("SELECT EVENT_PARENT FROM EVENTS ORDER BY EVENT_ID"), (QStringList{anna, vera}));
    // Every participation carries the competition's copies and its own columns.
    const auto r = database.queryOne("SELECT * FROM EVENTS WHERE EVENT_KEY = ?", {saved.keys[1]});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text("EVENT_NAME"), "Кубок города");
    EXPECT_EQ(r->text("EVENT_CITY"), "Казань");
    EXPECT_EQ(r->text("EVENT_LEVEL"), "Областные");
    EXPECT_EQ(r->text("EVENT_DATE"), "2024-03-01");
    EXPECT_EQ(r->text("EVENT_TO"), "2024-03-03");
    EXPECT_EQ(r->text("EVENT_HEADER"), saved.eventKey);
    EXPECT_EQ(r->text("EVENT_SECTION"), "1");
    EXPECT_EQ(r->text("EVENT_V4"), "Лента");
    EXPECT_EQ(r->text("EVENT_BALL_V1"), "9.5");
    EXPECT_EQ(r->text("EVENT_NOTE_V1"), "шаг");
    EXPECT_EQ(r->text("EVENT_BALL"), "18.25");
    EXPECT_EQ(r->text("EVENT_RES"), "2");
    EXPECT_EQ(r->text("EVENT_GROUP"), "Индивидуальная");
    EXPECT_EQ(r->text("EVENT_AGE_GROUP"), "2012");
    EXPECT_EQ(r->text("EVENT_SUB_GROUP"), "B");
    EXPECT_EQ(r->text("EVENT_PROG"), "КМС");
    // A column the editor owns is written even when blank, as an empty string and not NULL. The
    // two checks after this one cover columns the editor doesn't own, which stay NULL on a new
    // record.
    EXPECT_TRUE((*r)["EVENT_V2"].toString().isEmpty() && !(*r)["EVENT_V2"].isNull())
        << "empty columns store ''";
    EXPECT_TRUE((*r)["EVENT_ERR_V1"].isNull());
    EXPECT_TRUE(database.scalar("SELECT EVENTS_H_REP_1 FROM EVENTS_HEADER").isNull());
}

// Вера is entered twice on purpose: with two rows for one athlete, only the participation key can
// tell which one was removed.
TEST_F(EventStoreTest, RemovingOneParticipantDeletesExactlyItsRow) {
    const QString anna = athlete("Абрамова Анна");
    const QString vera = athlete("Белова Вера");
    const EventStore::Saved first = store.save(
        request(true, {}, {row("Абрамова Анна", anna), row("Белова Вера", vera), row("Белова Вера", vera)}));
    // The diary's reasons and the documents' representative fields are no business of the editor.
    database.exec("UPDATE EVENTS SET EVENT_ERR_V1 = 'устала', EVENT_ERR_V4 = 'зал' WHERE EVENT_KEY = ?",
                  {first.keys[2]});
    database.exec("UPDATE EVENTS_HEADER SET EVENTS_H_REP_1 = 'Орлова', EVENTS_H_DOCTOR = 'Попов'");
    const QString other = competition("Другое", "2024-01-01");
    const QString stranger = participation(other, anna);

    // Carries the key of the third stored row. The second key, first.keys[1], appears nowhere in
    // the new request, and that absence alone is what asks for its deletion.
    auto kept = row("Белова Вера", vera, first.keys[2]);
    kept.ball = "30";
    EventStore::Save again =
        request(false, first.eventKey, {row("Абрамова Анна", anna, first.keys[0]), kept});
    again.header.name = "Кубок области";
    const EventStore::Saved second = store.save(again);

    // Kept rows hold on to their keys, returned in the order of the request.
    EXPECT_EQ(second.keys, (std::vector<QString>{first.keys[0], first.keys[2]}));
    EXPECT_EQ(
        column("SELECT EVENT_KEY FROM EVENTS WHERE EVENT_HEADER = ? ORDER BY EVENT_ID", {first.eventKey}),
        (QStringList{first.keys[0], first.keys[2]}));
    EXPECT_EQ(value("SELECT EVENT_ERR_V1 FROM EVENTS WHERE EVENT_KEY = ?", {first.keys[2]}), "устала");
    EXPECT_EQ(value("SELECT EVENT_ERR_V4 FROM EVENTS WHERE EVENT_KEY = ?", {first.keys[2]}), "зал");
    EXPECT_EQ(value("SELECT EVENT_BALL FROM EVENTS WHERE EVENT_KEY = ?", {first.keys[2]}), "30");
    // DISTINCT yields a single name only if the new one reached each remaining participation,
    // since every row holds its own copy.
    EXPECT_EQ(column("SELECT DISTINCT EVENT_NAME FROM EVENTS WHERE EVENT_HEADER = ?", {first.eventKey}),
              QStringList{"Кубок области"});
    EXPECT_EQ(value("SELECT EVENTS_H_REP_1 FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ?", {first.eventKey}),
              "Орлова");
    EXPECT_EQ(value("SELECT EVENTS_H_DOCTOR FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ?", {first.eventKey}),
              "Попов");
    // This row has the same athlete as a kept one but another header, so a deletion by athlete or
    // without the competition's key would show up here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS WHERE EVENT_KEY = ?", {stranger}), 1)
        << "other competitions untouched";
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 2);
}

// Анна comes first and is accepted, then the trigger stops Вера. By then the header and one row
// have been written, so empty tables prove the whole save was undone.
TEST_F(EventStoreTest, AFailureInTheMiddleLeavesNothing) {
    const QString anna = athlete("Абрамова Анна");
    const QString vera = athlete("Белова Вера");
    refuse(vera);
    EXPECT_THROW(store.save(request(true, {}, {row("Абрамова Анна", anna), row("Белова Вера", vera)})),
                 db::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS"), 0);

    // A stored competition: the header's rewrite, the removal and the update go back too.
    database.execScript("DROP TRIGGER refuse");
    const EventStore::Saved saved = store.save(request(true, {}, {row("Абрамова Анна", anna)}));
    refuse(vera);
    // Вера's row has no key, so it is an INSERT and fires the trigger, while the missing Анна is
    // due for removal. One request thus combines a header change, a deletion and a failing
    // addition.
    EventStore::Save change = request(false, saved.eventKey, {row("Белова Вера", vera)});
    change.header.city = "Пермь";
    EXPECT_THROW(store.save(change), db::Error);
    EXPECT_EQ(value("SELECT EVENTS_H_CITY FROM EVENTS_HEADER"), "Казань");
    EXPECT_EQ(column("SELECT EVENT_KEY FROM EVENTS"), QStringList{saved.keys[0]});

    // A competition deleted meanwhile cannot be saved, and nothing is added for it.
    database.exec("DELETE FROM EVENTS_HEADER");
    // The trigger still refuses only Вера, so the error for Анна comes from the absent header. The
    // one row counted below is the participation left from the earlier save.
    EXPECT_THROW(store.save(request(false, saved.eventKey, {row("Абрамова Анна", anna)})), db::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS"), 1);
}

TEST_F(EventStoreTest, LoadGivesTheCompetitionAndItsParticipantsInStoredOrder) {
    const QString key = competition("Кубок", "2024-03-01");
    const QString vera = athlete("Белова Вера");
    // If Вера's key is 5, this one is "05": equal as numbers, different as text. A lookup
    // comparing numbers could mix up the two athletes.
    const QString anna = athlete("Абрамова Анна", {{"GIRL_KEY", "0" + vera}});
    // Вера is stored before Анна, against the alphabet, so the order checked below can't come from
    // sorting by name.
    participation(key, vera, {{"EVENT_BALL", "9.5"}});
    participation(key, anna);
    participation(key, "999"); // an athlete deleted since
    // Makes the result NULL in all three rows; loading has to turn that into an empty string.
    database.exec("UPDATE EVENTS SET EVENT_RES = NULL");

    const auto stored = store.load(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Кубок");
    EXPECT_EQ(stored->from, QDate(2024, 3, 1));
    EXPECT_FALSE(stored->to) << "a missing last day leaves the picker as it was";
    EXPECT_EQ(stored->city, "") << "the fixture stores an empty city";
    ASSERT_EQ(stored->rows.size(), 3u);
    EXPECT_EQ(stored->rows[0].name, "Белова Вера");
    EXPECT_EQ(stored->rows[0].ball, "9.5");
    EXPECT_EQ(stored->rows[1].name, "Абрамова Анна") << "\"0\" + key is another athlete's key";
    EXPECT_EQ(stored->rows[1].girlKey, "0" + vera);
    EXPECT_EQ(stored->rows[2].name, EventStore::missingAthlete());
    EXPECT_EQ(stored->rows[2].res, "");
    // An unknown key gives an empty optional and no exception, so callers must test the result
    // before using it.
    EXPECT_FALSE(store.load("12345"));
}

} // namespace
