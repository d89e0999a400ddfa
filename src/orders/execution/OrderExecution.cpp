/*
 * Writes an order into the athletes' rows and takes it back again, each within one transaction. An
 * execution goes row by row: it copies the athlete into PREV, updates GIRLS, then adds a history
 * row to ORDERS. A cancel reads those snapshots and puts back just the fields the order had
 * changed. Both pass over an athlete who has a later snapshot of the same kind, so an older order
 * never overwrites a newer one. Statements take their values by position, so each SQL text and its
 * list of values must change together.
 */
#include "orders/execution/OrderExecution.h"

#include "core/AppError.h"
#include "core/DateText.h"
#include "orders/execution/ExecutionTexts.h"
#include "orders/execution/SnapshotFields.h"

#include <array>
#include <map>

namespace orders {
namespace {

// The short names of the grade ladder, for a grade book that lacks a row.
const char* const kLadder[SnapshotFields::kGrades] = {"III юн", "II юн", "I юн", "III вз",
                                                      "II вз",  "I вз",  "КМС",  "МС"};

// The snapshot is taken by one statement that copies the athlete's row as it
// is: a NULL text field is kept as the empty text, so a cancel writes an
// empty text back, never NULL.
QString snapshotSql() {
    // These six fields and their marks match the first six values execute binds: order key,
    // section, athlete key, kind, date and grade.
    QStringList fields{"PREV_ORDER_KEY", "PREV_SECTION", "PREV_GIRL_KEY",
                       "PREV_IND",       "PREV_DATE",    "PREV_GR_IND"};
    QStringList values{"?", "?", "?", "?", "?", "?"};
    // Field and value are added in pairs to keep the two lists in step. GIRL_EXIST is a flag, so
    // its NULL becomes 0 and not an empty text.
    for (const QString& f : SnapshotFields::names()) {
        fields << SnapshotFields::snapshotField(f);
        values << (f == QLatin1String("GIRL_EXIST") ? QStringLiteral("COALESCE(GIRL_EXIST, 0)")
                                                    : QStringLiteral("COALESCE(%1, '')").arg(f));
    }
    fields << QStringLiteral("PREV_STRING") << SnapshotFields::snapshotField(SnapshotFields::expiryField());
    values << QStringLiteral("?") << QStringLiteral("COALESCE(GIRL_GDADE_DATE, '')");
    // LIMIT 1 keeps it to one snapshot for each athlete. When no row has the key the SELECT is
    // empty and nothing is inserted, which execute reads as a missing athlete.
    return QStringLiteral("INSERT INTO PREV (%1) SELECT %2 FROM GIRLS WHERE GIRL_KEY = ? ORDER BY ID LIMIT 1")
        .arg(fields.join(u','), values.join(u','));
}

// Turns the fields A and B into "A = ?,B = ?"; the values must be bound in the same order as the
// fields.
QString assignments(const QStringList& fields) {
    QStringList parts;
    for (const QString& f : fields)
        parts << f + QStringLiteral(" = ?");
    return parts.join(u',');
}

// The update of one athlete by the order kind; the athlete's key is bound last.
QString updateSql(int kind, int grade) {
    // Each case sets the order of the placeholders, and the switch in execute builds its values to
    // match.
    const QString update = QStringLiteral("UPDATE GIRLS SET %1 WHERE GIRL_KEY = ?");
    switch (kind) {
    case 0:
        return update.arg(
            assignments({"GIRL_GROUP", "GIRL_COACH", "GIRL_IN", "GIRL_IN_ORD", "GIRL_EXIST", "GIRL_BASE"}));
    case 1:
        return update.arg(assignments(
            {"GIRL_GROUP", "GIRL_COACH", "GIRL_IN_GR", "GIRL_IN_GR_ORD", "GIRL_EXIST", "GIRL_BASE"}));
    case 2:
        return update.arg(
            assignments({"GIRL_GROUP", "GIRL_COACH", "GIRL_BASE", "GIRL_TRANS", "GIRL_TRANS_ORD"}));
    case 3:
        return update.arg(assignments({"GIRL_OUT", "GIRL_EXIST", "GIRL_OUT_ORD"}));
    case 4:
    case 6: {
        // The grade becomes the current one when no higher grade is held:
        // every higher award field is NULL or blank. SET expressions see the
        // row as it was, and the award field of this grade is never blank.
        const QString field = SnapshotFields::gradeField(grade);
        QStringList blank;
        // Tests the grades above this one: for grade 5 the fields of 6 and 7. For 7 the list stays
        // empty, and the condition becomes the constant 1, so the top grade always becomes the
        // current one.
        for (int h = grade + 1; h < SnapshotFields::kGrades; ++h)
            blank << QStringLiteral("COALESCE(TRIM(%1), '') = ''").arg(SnapshotFields::gradeField(h));
        const QString highest = blank.isEmpty() ? QStringLiteral("1") : blank.join(QStringLiteral(" AND "));
        // The condition is used twice, so that the current grade and its expiry change together or
        // not at all.
        return update.arg(
            QStringLiteral("%1 = ?, %1_ORD = ?, GIRL_GRADE = CASE WHEN %2 THEN ? ELSE GIRL_GRADE END, "
                           "GIRL_GDADE_DATE = CASE WHEN %2 THEN ? ELSE GIRL_GDADE_DATE END")
                .arg(field, highest));
    }
    case 5:
    case 7:
        // These kinds write a second pair of fields of the grade and leave the athlete's current
        // grade and expiry alone.
        return update.arg(QStringLiteral("%1_1 = ?, %1_1_ORD = ?").arg(SnapshotFields::gradeField(grade)));
    default:
        return {};
    }
}

// Starts from the built-in names and lets the table replace them. Rows with a NULL or an index out
// of range are passed over, and when two rows share an index the one with the higher GRADE_SET_ID
// wins.
std::array<QString, SnapshotFields::kGrades> gradeShortNames(const db::Database& database) {
    std::array<QString, SnapshotFields::kGrades> names;
    for (int g = 0; g < SnapshotFields::kGrades; ++g)
        names[static_cast<size_t>(g)] = QString::fromUtf8(kLadder[g]);
    for (const db::Record& r :
         database.query(QStringLiteral("SELECT GRADE_SET_INDEX, GRADE_SET_SHORTNAME FROM GRADE_SET ORDER BY "
                                       "GRADE_SET_ID"))) {
        const std::int64_t g = r.at(0).toInt();
        if (!r.at(0).isNull() && g >= 0 && g < SnapshotFields::kGrades && !r.at(1).isNull())
            names[static_cast<size_t>(g)] = r.at(1).toString();
    }
    return names;
}

// Fourteen columns, bound in this order by execute; the last, ORDER_PARENT, takes the athlete's
// key. ORDER_KEY is left out because it comes from the row's ID, which exists only after the
// insert.
const QString kHistorySql = QStringLiteral(
    "INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, ORDER_TYPE, ORDER_TYPE_IND, ORDER_GROUP_FROM, "
    "ORDER_GROUP_TO, "
    "ORDER_COACH_FROM, ORDER_COACH_TO, ORDER_GRADE, ORDER_FROM_DATE, ORDER_SAVED_KEY, ORDER_BASE_TO, "
    "ORDER_SECTION, ORDER_PARENT) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

} // namespace

OrderExecution::OrderExecution(const db::Database& database, ExecutionOptions options)
    : m_db(database), m_options(std::move(options)) {}

// All inserts, updates and deletes pass through here, so the beforeWrite callback sees each one
// before it runs, numbered from 1 within an execution or cancel. If it throws, the statement is
// not run and the commit is not reached.
int OrderExecution::write(db::Statement& statement) {
    if (m_options.beforeWrite)
        m_options.beforeWrite(++m_writes);
    return statement.exec();
}

int OrderExecution::write(const QString& sql, const std::vector<db::Value>& params) {
    db::Statement statement = m_db.prepare(sql);
    statement.bindAll(params);
    return write(statement);
}

// The date is checked for every kind, the grades only for grade kinds. The first athlete row
// without a valid grade gives the text; paragraph rows have none and are skipped.
std::optional<QString> OrderExecution::refusal(const ExecutionOrder& order) {
    if (!order.date.isValid())
        return ExecutionTexts::noDate();
    if (!SnapshotFields::isGradeKind(order.kind))
        return std::nullopt;
    for (const core::SavedOrderRow& row : order.rows)
        if (!row.isParagraph() && !gradeOf(row))
            return ExecutionTexts::noGrade(row.text);
    return std::nullopt;
}

// Accepts only a whole number within the ladder: " 3 " gives 3, while an empty text, \"x\", -1 or
// 8 gives nothing.
std::optional<int> OrderExecution::gradeOf(const core::SavedOrderRow& row) {
    bool ok = false;
    const int grade = row.column(15).trimmed().toInt(&ok);
    if (!ok || grade < 0 || grade >= SnapshotFields::kGrades)
        return std::nullopt;
    return grade;
}

// The row's own date wins, read first in the display form and then in the stored one; when neither
// can be read, the order's date applies.
QDate OrderExecution::effectiveDate(const core::SavedOrderRow& row, const QDate& orderDate) {
    const QString own = row.column(13).trimmed();
    QDate date = core::DateText::fromDisplay(own);
    if (!date.isValid())
        date = core::DateText::fromStored(own);
    return date.isValid() ? date : orderDate;
}

// The top grade gets a date that stands for no end, the one below it three years, the others two.
// From 1 September 2024, grade 5 runs to 1 September 2026, grade 6 to 1 September 2027 and grade 7
// to 31 December 9999.
QDate OrderExecution::gradeExpiry(int grade, const QDate& effective) {
    if (grade == SnapshotFields::kGrades - 1)
        return QDate(9999, 12, 31);
    // 29 February of a year whose later year has none gives 28 February.
    return effective.addYears(grade == SnapshotFields::kGrades - 2 ? 3 : 2);
}

// Tells whether the athlete has a snapshot of the same kind, and for grade kinds of the same
// grade, dated after the given day. An equal date doesn't count, so an order's own snapshot never
// blocks its cancel. The two forms of the query are prepared once each and kept in m_later.
bool OrderExecution::laterSnapshot(const QString& girlKey, int kind, const QDate& date,
                                   const db::Value& grade) const {
    const bool gradeKind = SnapshotFields::isGradeKind(kind);
    std::optional<db::Statement>& statement = m_later[gradeKind ? 1 : 0];
    if (!statement) {
        QString sql = QStringLiteral("SELECT PREV_DATE FROM PREV WHERE PREV_GIRL_KEY = ? AND PREV_IND = ?");
        // IS also matches NULL with NULL, which a plain equals sign would not.
        if (gradeKind)
            sql += QStringLiteral(" AND PREV_GR_IND IS ?");
        statement.emplace(m_db.prepare(sql));
    }
    statement->reset();
    statement->bind(1, girlKey).bind(2, kind);
    if (gradeKind)
        statement->bind(3, grade);
    bool later = false;
    while (!later && statement->step()) {
        // Dates that can't be read are ignored; the first later one ends the search.
        const QDate d = core::DateText::fromStored(statement->column(0));
        later = d.isValid() && d > date;
    }
    // The search may stop before the last row, so the reset ends the read instead of leaving it
    // open during the writes that follow.
    statement->reset();
    return later;
}

// Returns the number of athletes changed, which can be smaller than the number of athlete rows. A
// kind that changes no athletes gives 0 and writes nothing, and a refused order throws before the
// transaction starts.
int OrderExecution::execute(const ExecutionOrder& order) {
    if (!SnapshotFields::changesAthletes(order.kind))
        return 0;
    if (const auto why = refusal(order))
        throw core::AppError(0, *why);
    m_writes = 0;
    db::Transaction tx(m_db);
    const auto shortNames = gradeShortNames(m_db);
    const QString reference = ExecutionTexts::orderReference(order.number, order.date);
    const db::Value orderDate = core::DateText::storedValue(order.date);
    const bool gradeKind = SnapshotFields::isGradeKind(order.kind);

    db::Statement snapshot = m_db.prepare(snapshotSql());
    db::Statement history = m_db.prepare(kHistorySql);
    std::map<int, db::Statement> updates; // by grade; one entry for the other kinds

    int changed = 0;
    for (const core::SavedOrderRow& row : order.rows) {
        if (row.isParagraph())
            continue;
        const QString girlKey = row.column(2);
        // gradeOf surely has a value here, because refusal has already gone through every athlete
        // row of a grade kind.
        const int grade = gradeKind ? *gradeOf(row) : 0;
        const db::Value gradeValue = gradeKind ? db::Value(grade) : db::Value();
        // The athlete is passed over entirely: no snapshot, no history row, and no part in the
        // count.
        if (laterSnapshot(girlKey, order.kind, order.date, gradeValue))
            continue;

        // The snapshot must be written before the update, since it copies the row as it stands in
        // GIRLS. The athlete's key is bound twice, once as a stored value and once for the WHERE.
        snapshot.reset();
        snapshot.bindAll({order.key, order.section, girlKey, order.kind, orderDate, gradeValue,
                          SnapshotFields::changedFields(order.kind, grade), girlKey});
        if (write(snapshot) == 0)
            continue; // no athlete with that key any more: nothing to change

        // The SQL depends on the grade, so each grade gets its own statement at first use: rows
        // with grades 4, 4 and 5 prepare two. Kinds without a grade share the entry 0.
        auto it = updates.find(grade);
        if (it == updates.end())
            it = updates.emplace(grade, m_db.prepare(updateSql(order.kind, grade))).first;
        db::Statement& update = it->second;
        std::vector<db::Value> values;
        // The values follow the SET order of updateSql for the same kind; the athlete's key is
        // added after the switch.
        switch (order.kind) {
        case 0:
        case 1:
            values = {row.column(10), row.column(12), reference, order.key, true, row.column(18)};
            break;
        case 2:
            values = {row.column(10), row.column(12), row.column(18), reference, order.key};
            break;
        case 3:
            values = {reference, false, order.key};
            break;
        case 4:
        case 6:
            // The short name and the expiry are bound in any case; the condition in the SQL
            // decides whether they are used.
            values = {reference, order.key, shortNames[static_cast<size_t>(grade)],
                      core::DateText::storedValue(gradeExpiry(grade, effectiveDate(row, order.date)))};
            break;
        default:
            values = {reference, order.key};
            break;
        }
        values.emplace_back(girlKey);
        update.reset();
        update.bindAll(values);
        write(update);

        history.reset();
        // Without writeBaseTo the history row gets NULL as its base, although the athlete's own
        // row may have been given one.
        history.bindAll({order.number, orderDate, order.kindName, order.kind, row.column(9), row.column(10),
                         row.column(11), row.column(12), row.column(14), row.column(13), order.key,
                         m_options.writeBaseTo ? db::Value(row.column(18)) : db::Value(), order.section,
                         girlKey});
        write(history);
        ++changed;
    }
    // Each history row's key is its ID as text.
    write(QStringLiteral("UPDATE ORDERS SET ORDER_KEY = CAST(ORDER_ID AS TEXT) WHERE ORDER_SAVED_KEY = ? AND "
                         "ORDER_KEY IS NULL"),
          {order.key});
    // Part of the same transaction, so the order's mark and the athletes' data change together.
    // The mark is set even when no athlete was changed.
    markTransaction(order.key, true);
    tx.commit();
    return changed;
}

// Undoes an order by its key and returns the number of athletes restored. The snapshots are read
// before they are deleted, and they are deleted even for athletes who were passed over.
int OrderExecution::cancel(const QString& key) {
    m_writes = 0;
    db::Transaction tx(m_db);
    write(QStringLiteral("DELETE FROM ORDERS WHERE ORDER_SAVED_KEY = ?"), {key});

    const QStringList& names = SnapshotFields::names();
    const QString expiry = SnapshotFields::snapshotField(SnapshotFields::expiryField());
    QStringList columns{"PREV_GIRL_KEY", "PREV_IND", "PREV_DATE", "PREV_GR_IND", "PREV_STRING", expiry};
    for (const QString& f : names)
        columns << SnapshotFields::snapshotField(f);
    // The number of fixed columns before the athlete's fields; the field at position 3 is thus
    // read from column 9. A column added to the fixed ones must raise it.
    constexpr int kFirstField = 6;
    const std::vector<db::Record> snapshots = m_db.query(
        QStringLiteral("SELECT %1 FROM PREV WHERE PREV_ORDER_KEY = ? ORDER BY ID").arg(columns.join(u',')),
        {key});

    std::map<QString, db::Statement> updates; // by the fields they write
    int restored = 0;
    for (const db::Record& s : snapshots) {
        const QString girlKey = s.at(0).toString();
        const int snapshotKind = static_cast<int>(s.at(1).toInt());
        const QDate date = core::DateText::fromStored(s.at(2));
        // A later order of this kind has set the athlete's fields since, so its values stay.
        if (laterSnapshot(girlKey, snapshotKind, date, s.at(3)))
            continue;

        QStringList fields;
        std::vector<db::Value> values;
        // PREV_STRING was written from changedFields, and its positions lead back into names().
        // Only those fields are restored, so what other orders changed elsewhere in the row is
        // kept.
        for (int p : SnapshotFields::positions(s.at(4).toString())) {
            const QString& field = names[p];
            const db::Value& kept = s.at(kFirstField + p);
            fields << field;
            if (field == QLatin1String("GIRL_EXIST"))
                values.emplace_back(kept.isNull() ? db::Value(false) : kept);
            else
                values.emplace_back(kept.isNull() ? db::Value(QStringLiteral("")) : kept);
        }
        // An award also set the grade's expiry; a snapshot taken before the
        // expiry was kept holds NULL there and leaves it alone.
        if (SnapshotFields::isAwardKind(snapshotKind) && !s.at(5).isNull()) {
            fields << SnapshotFields::expiryField();
            const QString kept = s.at(5).toString();
            // The snapshot stored a missing expiry as an empty text, so an empty text goes back as
            // NULL here, unlike the text fields above.
            values.emplace_back(kept.isEmpty() ? db::Value() : db::Value(kept));
        }
        // With no field to restore, the SET list would be empty and the SQL not valid.
        if (fields.isEmpty())
            continue;
        values.emplace_back(girlKey);
        // Athletes with the same changed fields share one prepared statement; a different list,
        // such as one with the expiry added, gets its own.
        const QString signature = fields.join(u',');
        auto it = updates.find(signature);
        if (it == updates.end())
            it = updates
                     .emplace(signature, m_db.prepare(QStringLiteral("UPDATE GIRLS SET %1 WHERE GIRL_KEY = ?")
                                                          .arg(assignments(fields))))
                     .first;
        it->second.reset();
        it->second.bindAll(values);
        // An athlete whose row is gone updates nothing and isn't counted.
        if (write(it->second) > 0)
            ++restored;
    }
    // Once they are gone, these snapshots no longer count as later ones for older orders of the
    // same kind.
    write(QStringLiteral("DELETE FROM PREV WHERE PREV_ORDER_KEY = ?"), {key});
    markTransaction(key, false);
    tx.commit();
    return restored;
}

// Sets or clears the executed mark of the saved order; execute and cancel both call it just before
// their commit.
void OrderExecution::markTransaction(const QString& key, bool executed) {
    write(QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_TRANSACT = ? WHERE ORDER_SAVEDH_KEY = ?"),
          {executed, key});
}

} // namespace orders
