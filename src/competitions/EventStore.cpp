/*
 * Loads a competition with its participations from EVENTS_HEADER and EVENTS, and writes an edited
 * one back. The participation key ties the two directions together: loading puts it into each row,
 * and saving compares it with the stored keys to choose between update, insert and delete. Saving
 * returns the resulting keys in row order, so a caller can put them into its rows and have the
 * next save update the added ones instead of adding them again.
 */
#include "competitions/EventStore.h"

#include "core/DateText.h"

#include <QSet>

namespace competitions {
namespace {

// The athlete's name comes from a subselect, not a join, so a participation whose athlete is gone
// still gives a row, with a NULL name. Rows are read by position, so the column order must match
// what ParticipantRow::fromColumns expects.
const QString kParticipants = QStringLiteral(
    "SELECT (SELECT GIRL_NAME FROM GIRLS WHERE GIRL_KEY = EVENT_PARENT LIMIT 1) AS GIRL_NAME, "
    "EVENT_AGE_GROUP, EVENT_BALL, EVENT_RES, EVENT_GROUP, EVENT_V1, EVENT_V2, EVENT_V3, EVENT_V4, "
    "EVENT_KEY, EVENT_BALL_V1, EVENT_BALL_V2, EVENT_BALL_V3, EVENT_BALL_V4, EVENT_NOTE_V1, "
    "EVENT_NOTE_V2, EVENT_NOTE_V3, EVENT_NOTE_V4, EVENT_PARENT, EVENT_SUB_GROUP, EVENT_PROG "
    "FROM EVENTS WHERE EVENT_HEADER = ? ORDER BY EVENT_ID");

// The fields a save writes into a participation, in the order of values().
const QStringList kRowFields = {
    QStringLiteral("EVENT_NAME"),      QStringLiteral("EVENT_CITY"),    QStringLiteral("EVENT_LEVEL"),
    QStringLiteral("EVENT_DATE"),      QStringLiteral("EVENT_TO"),      QStringLiteral("EVENT_HEADER"),
    QStringLiteral("EVENT_SECTION"),   QStringLiteral("EVENT_V1"),      QStringLiteral("EVENT_V2"),
    QStringLiteral("EVENT_V3"),        QStringLiteral("EVENT_V4"),      QStringLiteral("EVENT_BALL"),
    QStringLiteral("EVENT_RES"),       QStringLiteral("EVENT_GROUP"),   QStringLiteral("EVENT_AGE_GROUP"),
    QStringLiteral("EVENT_BALL_V1"),   QStringLiteral("EVENT_BALL_V2"), QStringLiteral("EVENT_BALL_V3"),
    QStringLiteral("EVENT_BALL_V4"),   QStringLiteral("EVENT_NOTE_V1"), QStringLiteral("EVENT_NOTE_V2"),
    QStringLiteral("EVENT_NOTE_V3"),   QStringLiteral("EVENT_NOTE_V4"), QStringLiteral("EVENT_PARENT"),
    QStringLiteral("EVENT_SUB_GROUP"), QStringLiteral("EVENT_PROG")};

std::optional<QString> text(const db::Value& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// Both NULL and a value that does not parse count as missing, so a caller never receives an
// invalid date.
std::optional<QDate> date(const db::Value& v) {
    if (v.isNull())
        return std::nullopt;
    const QDate d = core::DateText::fromStored(v);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Values are matched to kRowFields by position alone: seven for the competition, then kinds, four
// single results, scores, notes and three closing fields. Kinds, scores and notes must give four
// values each to reach the 26 fields; a change here needs the same change there.
std::vector<db::Value> values(const EventStore::Save& s, const QString& eventKey, const ParticipantRow& r) {
    const EventHeader& h = s.header;
    std::vector<db::Value> v{
        h.name,   h.city,   h.level, core::DateText::storedValue(h.from), core::DateText::storedValue(h.to),
        eventKey, s.section};
    for (const QString& k : r.kinds)
        v.emplace_back(k);
    v.emplace_back(r.ball);
    v.emplace_back(r.res);
    v.emplace_back(r.type);
    v.emplace_back(r.ageGroup);
    for (const QString& b : r.scores)
        v.emplace_back(b);
    for (const QString& n : r.notes)
        v.emplace_back(n);
    v.emplace_back(r.girlKey);
    v.emplace_back(r.subGroup);
    v.emplace_back(r.prog);
    return v;
}

} // namespace

QString EventStore::missingAthlete() {
    return QStringLiteral("(спортсмен удалён)");
}

std::optional<EventStore::Stored> EventStore::load(const QString& eventKey) const {
    const auto h = m_db.queryOne(
        QStringLiteral("SELECT EVENTS_H_NAME, EVENTS_H_CITY, EVENTS_H_LEVEL, EVENTS_H_DATE_FROM, "
                       "EVENTS_H_DATE_TO FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ? ORDER BY EVENTS_H_ID"),
        {eventKey});
    if (!h)
        return std::nullopt;
    Stored s;
    s.name = text(h->at(0));
    s.city = text(h->at(1));
    s.level = text(h->at(2));
    s.from = date(h->at(3));
    s.to = date(h->at(4));
    s.rows = participants(eventKey);
    return s;
}

std::vector<ParticipantRow> EventStore::participants(const QString& eventKey) const {
    std::vector<ParticipantRow> rows;
    db::Statement st = m_db.prepare(kParticipants);
    st.bind(1, eventKey);
    while (st.step()) {
        // The leading empty string shifts every column up by one: the name, column 0, lands at
        // position 1 and EVENT_KEY, column 9, at position 10.
        QStringList t{QString()};
        for (int c = 0; c < st.columnCount(); ++c)
            t << st.column(c).toString();
        ParticipantRow r = ParticipantRow::fromColumns(t);
        // NULL is tested on the column because the text form cannot tell a missing athlete from
        // one stored with an empty name.
        if (st.column(0).isNull())
            r.name = missingAthlete();
        rows.push_back(std::move(r));
    }
    return rows;
}

EventStore::Saved EventStore::save(const Save& request) const {
    // Everything up to the commit belongs to this transaction, so the exception thrown below for a
    // missing competition also leaves the file unchanged.
    db::Transaction tx(m_db);
    const EventHeader& h = request.header;
    Saved out;
    if (request.isNew) {
        const std::int64_t id =
            m_db.insert(QStringLiteral("EVENTS_HEADER"),
                        {QStringLiteral("EVENTS_H_SECTION"), QStringLiteral("EVENTS_H_DATE_FROM"),
                         QStringLiteral("EVENTS_H_DATE_TO"), QStringLiteral("EVENTS_H_NAME"),
                         QStringLiteral("EVENTS_H_CITY"), QStringLiteral("EVENTS_H_LEVEL")},
                        {request.section, core::DateText::storedValue(h.from),
                         core::DateText::storedValue(h.to), h.name, h.city, h.level});
        // The key is the row's own ID as text, known only after the insert, hence the second
        // statement.
        out.eventKey = QString::number(id);
        m_db.exec(QStringLiteral("UPDATE EVENTS_HEADER SET EVENTS_H_KEY = ? WHERE EVENTS_H_ID = ?"),
                  {out.eventKey, static_cast<long long>(id)});
    } else {
        out.eventKey = request.eventKey;
        const int changed = m_db.exec(
            QStringLiteral("UPDATE EVENTS_HEADER SET EVENTS_H_DATE_FROM = ?, EVENTS_H_DATE_TO = ?, "
                           "EVENTS_H_NAME = ?, EVENTS_H_CITY = ?, EVENTS_H_LEVEL = ? WHERE EVENTS_H_KEY = ?"),
            {core::DateText::storedValue(h.from), core::DateText::storedValue(h.to), h.name, h.city, h.level,
             out.eventKey});
        // The competition was deleted (from the list window) while it was open here.
        if (changed == 0 || out.eventKey.isEmpty())
            throw db::Error(3021, QStringLiteral("Соревнование не найдено в базе данных"));
    }

    // The keys are read before any participation changes, so they describe the file as it stood
    // when the save began. A new competition normally has none, and all its rows are then
    // inserted.
    QSet<QString> stored;
    for (const QString& k :
         m_db.column(QStringLiteral("SELECT EVENT_KEY FROM EVENTS WHERE EVENT_HEADER = ?"), {out.eventKey}))
        stored.insert(k);
    QSet<QString> listed;
    for (const ParticipantRow& r : request.rows)
        if (!r.key.isEmpty())
            listed.insert(r.key);
    // With stored keys 5, 7 and 9 and rows keyed 7, 9 and empty, 5 is deleted, 7 and 9 are updated
    // and the empty one is inserted. An empty row list deletes every stored participation.
    for (const QString& k : stored)
        if (!listed.contains(k))
            m_db.exec(QStringLiteral("DELETE FROM EVENTS WHERE EVENT_HEADER = ? AND EVENT_KEY = ?"),
                      {out.eventKey, k});

    QStringList assignments;
    for (const QString& f : kRowFields)
        assignments << f + QStringLiteral(" = ?");
    // One prepared statement serves all updated rows. The two WHERE values come after the 26
    // assigned ones, which is why they are appended to `v` last. EVENT_KEY is not among the
    // assigned fields, so an update leaves it alone.
    db::Statement update = m_db.prepare(QStringLiteral("UPDATE EVENTS SET ") + assignments.join(u',') +
                                        QStringLiteral(" WHERE EVENT_HEADER = ? AND EVENT_KEY = ?"));
    for (const ParticipantRow& r : request.rows) {
        std::vector<db::Value> v = values(request, out.eventKey, r);
        // A row whose key is no longer stored under this competition is inserted as well and gets
        // a new key, so its edits are kept.
        if (!r.key.isEmpty() && stored.contains(r.key)) {
            v.emplace_back(out.eventKey);
            v.emplace_back(r.key);
            // The statement must be reset before it can take the values of the next row.
            update.reset();
            update.bindAll(v);
            update.exec();
            out.keys.push_back(r.key);
        } else {
            const std::int64_t id = m_db.insert(QStringLiteral("EVENTS"), kRowFields, v);
            const QString key = QString::number(id);
            m_db.exec(QStringLiteral("UPDATE EVENTS SET EVENT_KEY = ? WHERE EVENT_ID = ?"),
                      {key, static_cast<long long>(id)});
            // Exactly one key is pushed per row in either branch, which keeps `keys` parallel to
            // `request.rows`.
            out.keys.push_back(key);
        }
    }
    tx.commit();
    return out;
}

} // namespace competitions
