/*
 * Stores an edited order as one header record plus one record per list row, and reads both back.
 * Both saves refuse an empty list first, then open a transaction, write the header, hand the list
 * to `writeRows`, commit, and return the header re-read from the table. The order's key ties
 * everything together: rows carry it as their parent, and history records in ORDERS refer to it.
 * The static text builders hold no state, so the texts they make can be had without saving.
 */
#include "orders/editor/SavedOrders.h"

#include "core/AppError.h"
#include "core/DateText.h"
#include "orders/TrimSpaces.h"
#include "platform/system/Clock.h"

namespace orders {
namespace {

// The header fields a save writes, in this order (headerValues).
const QStringList kHeaderFields{"ORDER_SAVEDH_NUMB",  "ORDER_SAVEDH_DATE",      "ORDER_SAVEDH_IND",
                                "ORDER_SAVEDH_TYPE",  "ORDER_SAVEDH_FULLNAME",  "ORDER_SAVEDH_ABOUT",
                                "ORDER_SAVEDH_BASE",  "ORDER_SAVEDH_SIGN_N",    "ORDER_SAVEDH_SIGN_P",
                                "ORDER_SAVEDH_BLANK", "ORDER_SAVEDH_DATE_TIME", "ORDER_SAVEDH_SORT",
                                "ORDER_SAVEDH_VID"};

// Gives one value for each entry of `kHeaderFields`, in the same order. The two are matched by
// position alone, so a field added, removed or moved in one must be changed likewise in the other.
// Both time texts come from the single `now`, so they can't straddle a second.
std::vector<db::Value> headerValues(const SavedOrderHeader& h, const QDateTime& now) {
    return {SavedOrders::numberText(h.number),
            core::DateText::storedValue(h.date),
            h.kind,
            h.kindName,
            SavedOrders::fullName(h.number, h.date),
            trimSpaces(h.subject),
            trimSpaces(h.basis),
            trimSpaces(h.signName),
            trimSpaces(h.signPosition),
            h.letterhead,
            SavedOrders::savedAtText(now),
            SavedOrders::sortText(now),
            h.documentKind};
}

// Column numbers start at 1: `columnField(1)` gives ORDER_SAVEDS_COL_H1. Writing and reading both
// build their names here, which keeps them in step.
QString columnField(int k) {
    return QStringLiteral("ORDER_SAVEDS_COL_H%1").arg(k);
}

// Turns a refusal into an exception. Both saves call it before opening a transaction, so a refused
// order touches no table.
void requireRows(const std::vector<core::SavedOrderRow>& rows) {
    if (const auto why = SavedOrders::refusal(rows))
        throw core::AppError(0, *why);
}

} // namespace

// Only the number of rows is checked; their contents are not.
std::optional<QString> SavedOrders::refusal(const std::vector<core::SavedOrderRow>& rows) {
    if (rows.empty())
        return QStringLiteral("Не заполнен список спортсменов для приказа!");
    return std::nullopt;
}

// The number fills %1 first; the two texts then go in together in one pass, so a "%3" inside the
// description stays as it is and doesn't take the contact's place.
QString SavedOrders::failureText(int number, const QString& description, const QString& contact) {
    return QStringLiteral("Ошибка %1, %2. Обратитесь к разработчику: %3")
        .arg(number)
        .arg(description, contact);
}

QString SavedOrders::duplicatedNotice(const QString& fullName) {
    return QStringLiteral("Приказ \"") + fullName + QStringLiteral("\" продублирован.");
}

QString SavedOrders::numberText(const QString& typedNumber) {
    const QString number = trimSpaces(typedNumber);
    return number.isEmpty() ? QStringLiteral("б/н") : number;
}

// Starts from the stored form of the number, so an order typed with a blank number and dated 13
// December 2026 becomes "б/н от 13.12.2026".
QString SavedOrders::fullName(const QString& typedNumber, const QDate& date) {
    return trimSpaces(numberText(typedNumber) + QStringLiteral(" от ") + core::DateText::toDisplay(date));
}

QString SavedOrders::savedAtText(const QDateTime& moment) {
    return core::DateText::toDisplay(moment.date()) + u',' +
           moment.time().toString(QStringLiteral("HH:mm:ss"));
}

// The year comes first and every part has a fixed width, which is what lets plain text comparison
// order the moments; the day-first form of `savedAtText` would not.
QString SavedOrders::sortText(const QDateTime& moment) {
    return moment.date().toString(QStringLiteral("yyyy.MM.dd")) + u' ' +
           moment.time().toString(QStringLiteral("HH:mm:ss"));
}

SavedOrderHeader SavedOrders::saveNew(const SavedOrderHeader& header,
                                      const std::vector<core::SavedOrderRow>& rows,
                                      const QString& sectionKey) const {
    requireRows(rows);
    db::Transaction tx(m_db);
    std::vector<db::Value> values = headerValues(header, sys::Clock::now());
    // Goes last, to match the section field appended to the list in the insert below.
    values.emplace_back(sectionKey);
    const std::int64_t id = m_db.insert(QStringLiteral("ORDERS_SAVEDH"),
                                        kHeaderFields + QStringList{"ORDER_SAVEDH_SECTION"}, values);
    // The key can't be part of the insert because it is made from the ID that the insert returns:
    // ID 57 gives key "57". The rows need it as their parent, so it is settled before they are
    // written.
    const QString key = QString::number(id);
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_KEY = ? WHERE ORDER_SAVEDH_ID = ?"),
              {key, static_cast<long long>(id)});
    writeRows(key, rows, sectionKey);
    tx.commit();
    // `this->` is needed because the parameter `header` hides the method of that name.
    return *this->header(key);
}

SavedOrderHeader SavedOrders::saveOver(const SavedOrderHeader& header,
                                       const std::vector<core::SavedOrderRow>& rows,
                                       const QString& sectionKey) const {
    requireRows(rows);
    db::Transaction tx(m_db);
    QStringList sets;
    for (const QString& f : kHeaderFields)
        sets << f + QStringLiteral(" = ?");
    std::vector<db::Value> values = headerValues(header, sys::Clock::now());
    // Binds to the last placeholder, the one in the WHERE clause, after the values of the SET
    // list.
    values.emplace_back(header.key);
    const int changed = m_db.exec(
        QStringLiteral("UPDATE ORDERS_SAVEDH SET %1 WHERE ORDER_SAVEDH_KEY = ?").arg(sets.join(u',')),
        values);
    // Checked before the deletes, so an unknown key leaves rows and history alone and adds no rows
    // without a header.
    if (changed == 0)
        throw db::Error(0, QStringLiteral("Сохраненный приказ не найден в файле данных"));
    // Must come before `writeRows`: old and new rows share the same parent key, so a later delete
    // would remove both.
    m_db.exec(QStringLiteral("DELETE FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_PARENT = ?"), {header.key});
    writeRows(header.key, rows, sectionKey);
    m_db.exec(QStringLiteral("DELETE FROM ORDERS WHERE ORDER_SAVED_KEY = ?"), {header.key});
    tx.commit();
    return *this->header(header.key);
}

// Opens no transaction of its own and relies on the caller's. Rows are inserted in list order,
// since `rows` sorts by ID to get that order back.
void SavedOrders::writeRows(const QString& key, const std::vector<core::SavedOrderRow>& rows,
                            const QString& sectionKey) const {
    QStringList fields{"ORDER_SAVEDS_PARENT", "ORDER_SAVEDS_GIRL_NAME"};
    QStringList marks{"?", "?"};
    for (int k = 1; k <= core::SavedOrderRow::kColumns; ++k) {
        fields << columnField(k);
        marks << QStringLiteral("?");
    }
    fields << QStringLiteral("ORDER_SAVEDS_SECTION");
    marks << QStringLiteral("?");
    db::Statement insert = m_db.prepare(QStringLiteral("INSERT INTO ORDERS_SAVEDS (%1) VALUES (%2)")
                                            .arg(fields.join(u','), marks.join(u',')));
    // A column without a value is stored as the empty text, never as NULL.
    const auto text = [](const QString& s) { return db::Value(s.isNull() ? QStringLiteral("") : s); };
    for (const core::SavedOrderRow& row : rows) {
        std::vector<db::Value> values{key, text(row.text)};
        for (const QString& c : row.columns)
            values.push_back(text(c));
        values.emplace_back(sectionKey);
        // The statement is prepared once and reused, so it is reset before the next row's values
        // are bound.
        insert.reset();
        insert.bindAll(values);
        insert.exec();
    }
    // Each row's key is its ID as text, as for every keyed row.
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDS SET ORDER_SAVEDS_KEY = CAST(ORDER_SAVEDS_ID AS TEXT) "
                             "WHERE ORDER_SAVEDS_PARENT = ?"),
              {key});
}

std::optional<SavedOrderHeader> SavedOrders::header(const QString& key) const {
    // The fields are read below by position, so the SELECT list and the indexes 0 to 17 must
    // change together. If several headers share a key, the one with the lowest ID is taken.
    const auto r = m_db.queryOne(
        QStringLiteral("SELECT ORDER_SAVEDH_ID, ORDER_SAVEDH_KEY, ORDER_SAVEDH_NUMB, ORDER_SAVEDH_DATE, "
                       "ORDER_SAVEDH_SECTION, ORDER_SAVEDH_IND, ORDER_SAVEDH_TYPE, ORDER_SAVEDH_FULLNAME, "
                       "ORDER_SAVEDH_ABOUT, ORDER_SAVEDH_BASE, ORDER_SAVEDH_SIGN_N, ORDER_SAVEDH_SIGN_P, "
                       "ORDER_SAVEDH_BLANK, ORDER_SAVEDH_DATE_TIME, ORDER_SAVEDH_SORT, ORDER_SAVEDH_VID, "
                       "ORDER_SAVEDH_PATH, ORDER_SAVEDH_TRANSACT FROM ORDERS_SAVEDH "
                       "WHERE ORDER_SAVEDH_KEY = ? ORDER BY ORDER_SAVEDH_ID LIMIT 1"),
        {key});
    if (!r)
        return std::nullopt;
    SavedOrderHeader h;
    h.id = r->at(0).toInt();
    h.key = r->at(1).toString();
    h.number = r->at(2).toString();
    h.date = core::DateText::fromStored(r->at(3));
    h.section = r->at(4).toString();
    h.kind = static_cast<int>(r->at(5).toInt());
    h.kindName = r->at(6).toString();
    h.fullName = r->at(7).toString();
    h.subject = r->at(8).toString();
    h.basis = r->at(9).toString();
    h.signName = r->at(10).toString();
    h.signPosition = r->at(11).toString();
    h.letterhead = r->at(12).toBool();
    h.savedAt = r->at(13).toString();
    h.sortKey = r->at(14).toString();
    h.documentKind = static_cast<int>(r->at(15).toInt());
    h.path = r->at(16).toString();
    h.executed = r->at(17).toBool();
    // Kept by name because the conversions above lose the difference: a NULL document kind and a
    // stored 0 both read as 0.
    for (int i = 0; i < r->size(); ++i)
        if (r->at(i).isNull())
            h.nullFields.insert(r->fieldName(i));
    return h;
}

// An unknown key gives an empty list, not an error.
std::vector<core::SavedOrderRow> SavedOrders::rows(const QString& key) const {
    QStringList columns;
    for (int k = 1; k <= core::SavedOrderRow::kColumns; ++k)
        columns << columnField(k);
    std::vector<core::SavedOrderRow> out;
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT ORDER_SAVEDS_ID, ORDER_SAVEDS_PARENT, ORDER_SAVEDS_GIRL_NAME, %1, "
                                   "ORDER_SAVEDS_SECTION, ORDER_SAVEDS_KEY FROM ORDERS_SAVEDS "
                                   "WHERE ORDER_SAVEDS_PARENT = ? ORDER BY ORDER_SAVEDS_ID")
                        .arg(columns.join(QStringLiteral(", "))),
                    {key})) {
        core::SavedOrderRow row;
        row.id = r.at(0).toInt();
        row.parent = r.at(1).toString();
        row.text = r.at(2).toString();
        // Three fixed fields come first, so column 1 is at index 3 and column k at 2 + k; the
        // section and the row's key follow the last column.
        for (int k = 1; k <= core::SavedOrderRow::kColumns; ++k)
            row.column(k) = r.at(2 + k).toString();
        row.section = r.at(3 + core::SavedOrderRow::kColumns).toString();
        row.key = r.at(4 + core::SavedOrderRow::kColumns).toString();
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace orders
