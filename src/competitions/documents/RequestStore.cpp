/*
 * Reads and writes the team and application fields of a competition's header row, and supplies the
 * lists and phones the dialogs offer. Both load and save build their column lists in code, so the
 * order in which columns are added decides which value belongs to which field. load keeps NULL
 * apart from an empty string through optionals, while save takes plain strings. Phone lookups turn
 * database errors into an empty result; the other queries let them reach the caller.
 */
#include "competitions/documents/RequestStore.h"

namespace competitions {
namespace {

// Keeps NULL distinct from an empty string, which toString() alone would not show to the caller.
std::optional<QString> text(const db::Value& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// Makes a numbered column name: "EVENTS_H_REP_TEL_" and 3 give EVENTS_H_REP_TEL_3.
QString numbered(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QString::number(n);
}

} // namespace

const QString RequestStore::kAllTypes = QStringLiteral("Все");

// Guards both load and save, so no statement is run for a competition that has no key yet.
bool RequestStore::isCurrent(const QString& eventKey) {
    return !eventKey.isEmpty() && eventKey != QLatin1String("0");
}

std::optional<RequestStore::Stored> RequestStore::load(const QString& eventKey) const {
    if (!isCurrent(eventKey))
        return std::nullopt;
    // The order here fixes the indexes read below: names at 0-4, roles at 5-9, phones at 10-14,
    // then the six single fields at 15-20. A new column belongs at the end, or the indexes must
    // move with it.
    QStringList fields;
    for (const char* prefix : {"EVENTS_H_REP_", "EVENTS_H_REP_STAT_", "EVENTS_H_REP_TEL_"})
        for (int n = 1; n <= 5; ++n)
            fields << numbered(prefix, n);
    fields << QStringLiteral("EVENTS_H_DOCTOR") << QStringLiteral("EVENTS_H_DOCTOR_TEL")
           << QStringLiteral("EVENTS_H_REQ_NAME") << QStringLiteral("EVENTS_H_REQ_TYPE")
           << QStringLiteral("EVENTS_H_REQ_DESCR") << QStringLiteral("EVENTS_H_NAME");
    const auto row = m_db.queryOne(QStringLiteral("SELECT ") + fields.join(u',') +
                                       QStringLiteral(" FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ? "
                                                      "ORDER BY EVENTS_H_ID LIMIT 1"),
                                   {eventKey});
    if (!row)
        return std::nullopt;
    Stored s;
    for (size_t i = 0; i < 5; ++i) {
        // For the third representative, i = 2, the name, role and phone are at 2, 7 and 12.
        s.names[i] = text(row->at(static_cast<int>(i)));
        s.roles[i] = text(row->at(static_cast<int>(5 + i)));
        s.phones[i] = text(row->at(static_cast<int>(10 + i)));
    }
    s.doctor = text(row->at(15));
    s.doctorPhone = text(row->at(16));
    s.requestName = text(row->at(17));
    s.requestType = text(row->at(18));
    s.requestSubtitle = text(row->at(19));
    s.eventName = text(row->at(20));
    return s;
}

bool RequestStore::save(const QString& eventKey, const TeamValues& team,
                        const std::optional<RequestValues>& request) const {
    if (!isCurrent(eventKey))
        return false;
    // The two lists grow in step, because the nth placeholder takes the nth value. The team gives
    // 17 pairs and the application's parameters three more, so with the key 18 or 21 values are
    // bound.
    QStringList sets;
    std::vector<db::Value> values;
    for (int n = 1; n <= 5; ++n) {
        const Representative& r = team.representatives[static_cast<size_t>(n - 1)];
        sets << numbered("EVENTS_H_REP_", n) << numbered("EVENTS_H_REP_STAT_", n)
             << numbered("EVENTS_H_REP_TEL_", n);
        values.insert(values.end(), {r.name, r.role, r.phone});
    }
    sets << QStringLiteral("EVENTS_H_DOCTOR") << QStringLiteral("EVENTS_H_DOCTOR_TEL");
    values.insert(values.end(), {team.doctor, team.doctorPhone});
    // Without the parameters their columns are not named in the statement, so what is stored in
    // them stays.
    if (request) {
        sets << QStringLiteral("EVENTS_H_REQ_NAME") << QStringLiteral("EVENTS_H_REQ_TYPE")
             << QStringLiteral("EVENTS_H_REQ_DESCR");
        values.insert(values.end(), {request->eventName, request->type, request->subtitle});
    }
    // Runs once over the finished list, so each column must have been added by now and still be a
    // bare name.
    for (QString& s : sets)
        s += QStringLiteral(" = ?");
    // The key goes last because the placeholder of the WHERE clause follows those of the SET list.
    values.emplace_back(eventKey);
    // One statement: the row is stored whole or not at all.
    return m_db.exec(QStringLiteral("UPDATE EVENTS_HEADER SET ") + sets.join(u',') +
                         QStringLiteral(" WHERE EVENTS_H_KEY = ?"),
                     values) > 0;
}

// Names are not merged: two coaches of the same name both appear, in the order of their IDs.
QStringList RequestStore::coaches(const QString& section) const {
    return m_db.column(QStringLiteral("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? "
                                      "AND COACH_SET_NAME IS NOT NULL AND COACH_SET_NAME <> '' "
                                      "ORDER BY COACH_SET_NAME COLLATE RU, COACH_SET_ID"),
                       {section});
}

QStringList RequestStore::doctors(const QString& section) const {
    return m_db.column(QStringLiteral("SELECT DISTINCT EVENTS_H_DOCTOR FROM EVENTS_HEADER "
                                      "WHERE EVENTS_H_SECTION = ? AND EVENTS_H_DOCTOR IS NOT NULL "
                                      "AND EVENTS_H_DOCTOR <> '' ORDER BY EVENTS_H_DOCTOR COLLATE RU"),
                       {section});
}

std::vector<PerformanceType> RequestStore::types(const QString& section) const {
    std::vector<PerformanceType> out;
    db::Statement st = m_db.prepare(QStringLiteral(
        "SELECT TYPE_ID, TYPE_NAME, TYPE_FULLNAME FROM TYPE_SET WHERE TYPE_SECTION = ? ORDER BY TYPE_ID"));
    // Parameters are numbered from 1, while the result columns below are numbered from 0. Only the
    // full name keeps its NULL; a NULL type name is read as plain text.
    st.bind(1, section);
    while (st.step())
        out.push_back({st.column(0).toInt(), st.column(1).toString(), text(st.column(2))});
    return out;
}

QString RequestStore::typeFullName(long long typeId) const {
    return m_db.scalar(QStringLiteral("SELECT TYPE_FULLNAME FROM TYPE_SET WHERE TYPE_ID = ?"), {typeId})
        .toString();
}

// Called at each change of the name, so a half-typed name normally finds nothing. Coaches whose
// phone is NULL are passed over, so a namesake with a higher ID can supply the number; among the
// rest the lowest ID wins.
QString RequestStore::coachPhone(const QString& name) const {
    if (name.isEmpty())
        return {};
    try {
        return m_db
            .scalar(QStringLiteral("SELECT COACH_TEL FROM COACH_SET WHERE COACH_SET_NAME = ? COLLATE CI "
                                   "AND COACH_TEL IS NOT NULL ORDER BY COACH_SET_ID LIMIT 1"),
                    {name})
            .toString();
    } catch (const db::Error&) {
        // A failed lookup only leaves the phone box empty.
        return {};
    }
}

// Works like coachPhone but sorts the IDs downwards, so of several competitions naming the doctor
// the one with the highest ID gives the phone.
QString RequestStore::doctorPhone(const QString& name) const {
    if (name.isEmpty())
        return {};
    try {
        return m_db
            .scalar(QStringLiteral("SELECT EVENTS_H_DOCTOR_TEL FROM EVENTS_HEADER WHERE EVENTS_H_DOCTOR = ? "
                                   "COLLATE CI AND EVENTS_H_DOCTOR_TEL IS NOT NULL "
                                   "ORDER BY EVENTS_H_ID DESC LIMIT 1"),
                    {name})
            .toString();
    } catch (const db::Error&) {
        // The panel calls this from signal handlers, and Qt does not support exceptions passing
        // through them.
        return {};
    }
}

} // namespace competitions
