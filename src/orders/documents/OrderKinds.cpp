/*
 * Reads and writes the ORDER_SET table on behalf of the template editor. Reads go through
 * readTemplate(), whose column list comes from templateFields(); save() builds its UPDATE from the
 * same list, so the field order there, the reading order and the value order have to change
 * together. add(), rename() and remove() return an Outcome: a refusal leaves a warning in it, and
 * `done` is set only after the data has been written. add() and remove() need several statements
 * that belong together and run them in one transaction. Where several rows carry the same number,
 * the one with the lowest ORDER_SET_ID is used.
 */
#include "orders/documents/OrderKinds.h"

#include "orders/TrimSpaces.h"

namespace orders {
namespace {

const QString kDuplicate = QStringLiteral("Тип приказа с таким названием уже существует!");

// The template fields that the template editor writes on a save, in the
// order in which save() lists their values.
QStringList templateFields() {
    // Seven single fields, five font sets of four fields and three alignments make 30 names. A
    // name added or moved here shifts the positions that readTemplate() counts through and the
    // values that save() binds.
    QStringList fields{"ORDER_SET_VID",     "ORDER_SET_CAPTION",  "ORDER_SET_BASED", "ORDER_SET_TEXT",
                       "ORDER_SET_SIGNPOS", "ORDER_SET_SIGNNAME", "ORDER_SET_ABOUTE"};
    for (int n = 1; n <= 5; ++n) {
        const QString set = QStringLiteral("ORDER_SET_T%1_").arg(n);
        fields << set + "FONTNAME" << set + "FONTBOLD" << set + "FONTITALIC" << set + "FONTSIZE";
    }
    fields << "ORDER_SET_T3_FONALG"
           << "ORDER_SET_T4_FONALG"
           << "ORDER_SET_T5_FONALG";
    return fields;
}

// An unset number is stored as NULL, not as 0, because 0 is a real document kind and a real
// alignment code. optionalInt() is the way back.
db::Value optionalValue(const std::optional<int>& value) {
    return value ? db::Value(*value) : db::Value();
}

std::optional<int> optionalInt(const db::Value& value) {
    if (value.isNull())
        return std::nullopt;
    return static_cast<int>(value.toInt());
}

// No picture is stored as NULL instead of as a blob of zero length.
db::Value pictureValue(const QByteArray& picture) {
    return picture.isEmpty() ? db::Value() : db::Value(picture);
}

// Adds name, bold, italic and size for each set, the same order as the FONTNAME, FONTBOLD,
// FONTITALIC and FONTSIZE columns. The values are bound by position, so a different order here
// would put them into the wrong columns without an error.
void appendFonts(std::vector<db::Value>& values, const OrderKindTemplate& t) {
    for (const OrderKindTemplate::Font& f : t.fonts) {
        values.emplace_back(f.name);
        values.emplace_back(f.bold);
        values.emplace_back(f.italic);
        values.emplace_back(f.size);
    }
}

} // namespace

// The id as second sort key gives rows with equal numbers a fixed order.
std::vector<OrderKinds::Entry> OrderKinds::list() const {
    std::vector<Entry> out;
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT ORDER_SET_INDEX, ORDER_SET_NAME, ORDER_SET_ID FROM ORDER_SET "
                                   "ORDER BY ORDER_SET_INDEX, ORDER_SET_ID")))
        out.push_back({static_cast<int>(r.at(0).toInt()), r.at(1).toString(), r.at(2).toInt()});
    return out;
}

std::optional<OrderKindTemplate> OrderKinds::templateOf(int kind) const {
    return readTemplate(QStringLiteral("ORDER_SET_INDEX = ?"), kind);
}

std::optional<OrderKindTemplate> OrderKinds::templateById(std::int64_t id) const {
    return readTemplate(QStringLiteral("ORDER_SET_ID = ?"), static_cast<long long>(id));
}

// `where` goes into the SQL text as it is, so it must be a condition written in this class with
// exactly one placeholder; `value` is bound to that placeholder. The result is empty when no row
// matches.
std::optional<OrderKindTemplate> OrderKinds::readTemplate(const QString& where,
                                                          const db::Value& value) const {
    const QStringList fields = templateFields();
    // Both markers are filled by one arg() call, so text inserted for %1 is not itself searched
    // for %2.
    const auto r = m_db.queryOne(QStringLiteral("SELECT ORDER_SET_ID, ORDER_SET_INDEX, ORDER_SET_NAME, "
                                                "ORDER_SET_HEADER, ORDER_SET_CLUB, ORDER_SET_KEY, %1 "
                                                "FROM ORDER_SET WHERE %2 ORDER BY ORDER_SET_ID LIMIT 1")
                                     .arg(fields.join(QStringLiteral(", ")), where),
                                 {value});
    if (!r)
        return std::nullopt;
    OrderKindTemplate t;
    t.id = r->at(0).toInt();
    t.kind = static_cast<int>(r->at(1).toInt());
    t.name = r->at(2).toString();
    t.header = r->at(3).toBlob();
    t.club = r->at(4).toString();
    t.key = r->at(5).toString();
    // Columns 0 to 5 are the fixed ones named in the SELECT; the 30 template fields follow as 6 to
    // 35. The seven single fields take 6 to 12, the fonts 13 to 32 and the alignments 33 to 35.
    // The third font set, for example, starts at 13 + 2 * 4 = 21.
    int i = 6;
    t.documentKind = optionalInt(r->at(i++));
    t.caption = r->at(i++).toString();
    t.basis = r->at(i++).toString();
    t.text = r->at(i++).toString();
    t.signPosition = r->at(i++).toString();
    t.signName = r->at(i++).toString();
    t.subject = r->at(i++).toString();
    for (OrderKindTemplate::Font& f : t.fonts) {
        f.name = r->at(i++).toString();
        f.bold = r->at(i++).toBool();
        f.italic = r->at(i++).toBool();
        f.size = r->at(i++).toDouble();
    }
    t.basisAlignment = optionalInt(r->at(i++));
    t.paragraphAlignment = optionalInt(r->at(i++));
    t.subjectAlignment = optionalInt(r->at(i++));
    return t;
}

// Rows without a name are left out of the comparison, so an empty name never counts as taken.
// `exceptKind` leaves out the kind being renamed, which lets it keep its own name in another
// letter case.
bool OrderKinds::nameTaken(const QString& name, std::optional<int> exceptKind) const {
    // Compared as the template editor has always compared them: both sides
    // upper-cased, Cyrillic included.
    QString sql = QStringLiteral("SELECT 1 FROM ORDER_SET WHERE ORDER_SET_NAME <> '' "
                                 "AND UPPER(ORDER_SET_NAME) = UPPER(?)");
    std::vector<db::Value> params{name};
    if (exceptKind) {
        // IS NOT also holds for a row whose number is NULL. With <> the comparison would give NULL
        // there and the row's name would be missed.
        sql += QStringLiteral(" AND ORDER_SET_INDEX IS NOT ?");
        params.emplace_back(*exceptKind);
    }
    return m_db.queryOne(sql + QStringLiteral(" LIMIT 1"), params).has_value();
}

QString OrderKinds::addPrompt() {
    return QStringLiteral("Название нового типа приказа:");
}

OrderKinds::Outcome OrderKinds::add(const QString& answer, const OrderKindTemplate& shown,
                                    const QString& clubKey, const QString& clubFullName) const {
    Outcome outcome;
    const QString name = trimSpaces(answer);
    // An empty answer passes this test, since nameTaken() ignores empty names, and then ends below
    // without a warning.
    if (nameTaken(name, std::nullopt)) {
        outcome.warning = kDuplicate;
        return outcome;
    }
    if (name.isEmpty())
        return outcome;
    // The number is worked out, the row inserted and its key filled in as one unit, so no row is
    // left behind without its key.
    db::Transaction tx(m_db);
    // One above the highest number: the count of kinds while they run without gaps.
    const int kind = static_cast<int>(
        m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(ORDER_SET_INDEX) + 1, 0) FROM ORDER_SET")).toInt());
    // The values below follow this order one by one: 7 here, 20 for the fonts, then 3 alignments
    // and the picture, 31 in all. The literal 0 is the value for ORDER_SET_VID.
    QStringList fields{"ORDER_SET_INDEX",   "ORDER_SET_CLUB",    "ORDER_SET_VID",     "ORDER_SET_NAME",
                       "ORDER_SET_CAPTION", "ORDER_SET_SIGNPOS", "ORDER_SET_SIGNNAME"};
    std::vector<db::Value> values{kind, clubKey, 0, name, clubFullName, shown.signPosition, shown.signName};
    for (int n = 1; n <= 5; ++n) {
        const QString set = QStringLiteral("ORDER_SET_T%1_").arg(n);
        fields << set + "FONTNAME" << set + "FONTBOLD" << set + "FONTITALIC" << set + "FONTSIZE";
    }
    appendFonts(values, shown);
    fields << "ORDER_SET_T3_FONALG"
           << "ORDER_SET_T4_FONALG"
           << "ORDER_SET_T5_FONALG"
           << "ORDER_SET_HEADER";
    values.push_back(optionalValue(shown.basisAlignment));
    values.push_back(optionalValue(shown.paragraphAlignment));
    values.push_back(optionalValue(shown.subjectAlignment));
    values.push_back(pictureValue(shown.header));
    const std::int64_t id = m_db.insert(QStringLiteral("ORDER_SET"), fields, values);
    // The key is the row's own id as text, which is known only after the insert, hence the second
    // statement.
    m_db.exec(QStringLiteral("UPDATE ORDER_SET SET ORDER_SET_KEY = ? WHERE ORDER_SET_ID = ?"),
              {QString::number(id), static_cast<long long>(id)});
    tx.commit();
    outcome.done = true;
    outcome.entry = {kind, name, id};
    return outcome;
}

// Static, because the number alone decides it: 0 to 5 are refused, 6 and above are not. A negative
// number is not refused here either; rename() then looks for its row.
std::optional<QString> OrderKinds::renameRefusal(int kind) {
    if (kind >= 0 && kind < kFixedNames)
        return QStringLiteral("Данный тип приказа является базовым, переименование не возможно!");
    return std::nullopt;
}

QString OrderKinds::renamePrompt(const QString& currentName) {
    return QStringLiteral("Новое название типа приказа ''%1'':").arg(currentName);
}

// Repeats the refusal test itself, so the rule holds even if the caller did not ask
// renameRefusal() first. When no row has the number, the outcome is neither done nor carries a
// warning.
OrderKinds::Outcome OrderKinds::rename(int kind, const QString& answer) const {
    Outcome outcome;
    if (const auto refusal = renameRefusal(kind)) {
        outcome.warning = *refusal;
        return outcome;
    }
    const QString name = trimSpaces(answer);
    if (nameTaken(name, kind)) {
        outcome.warning = kDuplicate;
        return outcome;
    }
    if (name.isEmpty())
        return outcome;
    // The id is looked up first so that the update touches a single row even if several share the
    // number, and so that the outcome can report it.
    const auto row = m_db.queryOne(
        QStringLiteral(
            "SELECT ORDER_SET_ID FROM ORDER_SET WHERE ORDER_SET_INDEX = ? ORDER BY ORDER_SET_ID LIMIT 1"),
        {kind});
    if (!row)
        return outcome;
    const std::int64_t id = row->at(0).toInt();
    m_db.exec(QStringLiteral("UPDATE ORDER_SET SET ORDER_SET_NAME = ? WHERE ORDER_SET_ID = ?"),
              {name, static_cast<long long>(id)});
    outcome.done = true;
    outcome.entry = {kind, name, id};
    return outcome;
}

std::optional<QString> OrderKinds::deleteRefusal(int kind) const {
    if (kind >= 0 && kind < kBaseKinds)
        return QStringLiteral("Данный тип приказа является базовым, удаление не возможно!");
    // One bound value serves the three tables through the numbered placeholder ?1, and a single
    // row found in any of them is enough to refuse.
    const bool used =
        m_db.queryOne(QStringLiteral("SELECT 1 FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_IND = ?1 "
                                     "UNION ALL SELECT 1 FROM ORDERS WHERE ORDER_TYPE_IND = ?1 "
                                     "UNION ALL SELECT 1 FROM PREV WHERE PREV_IND = ?1 LIMIT 1"),
                      {kind})
            .has_value();
    if (used)
        return QStringLiteral(
            "Данный тип приказа используется в сохраненных приказах, удаление не возможно!");
    return std::nullopt;
}

QString OrderKinds::deleteQuestion(const QString& name) {
    return QStringLiteral("Удалить тип приказа \"%1\"?").arg(name);
}

// Deletes the row, closes the gap in the numbering and then shifts the stored numbers. With kinds
// 0 to 10 and kind 8 deleted, kinds 9 and 10 become 8 and 9, and an order stored with 10 is
// changed to 9. The shift by exactly one matches the renumbering only if the numbers ran without
// gaps before, which is why the list has to be kept dense.
OrderKinds::Outcome OrderKinds::remove(int kind) const {
    Outcome outcome;
    if (const auto refusal = deleteRefusal(kind)) {
        outcome.warning = *refusal;
        return outcome;
    }
    // Renumbering and shifting must take effect together: with only one of them stored, orders
    // would name the wrong kind.
    db::Transaction tx(m_db);
    const auto row = m_db.queryOne(QStringLiteral("SELECT ORDER_SET_ID, ORDER_SET_NAME FROM ORDER_SET "
                                                  "WHERE ORDER_SET_INDEX = ? ORDER BY ORDER_SET_ID LIMIT 1"),
                                   {kind});
    if (!row)
        return outcome;
    const std::int64_t id = row->at(0).toInt();
    m_db.exec(QStringLiteral("DELETE FROM ORDER_SET WHERE ORDER_SET_ID = ?"), {static_cast<long long>(id)});

    // The rest run 0, 1, 2, ... again.
    int number = 0;
    for (const db::Record& r : m_db.query(QStringLiteral(
             "SELECT ORDER_SET_ID, ORDER_SET_INDEX FROM ORDER_SET ORDER BY ORDER_SET_INDEX, ORDER_SET_ID"))) {
        // Rows that already have the right number are not written, so the kinds below the deleted
        // one stay untouched. NULL is tested first because it has to be replaced by a number even
        // where the expected number is 0.
        if (r.at(1).isNull() || r.at(1).toInt() != number)
            m_db.exec(QStringLiteral("UPDATE ORDER_SET SET ORDER_SET_INDEX = ? WHERE ORDER_SET_ID = ?"),
                      {number, static_cast<long long>(r.at(0).toInt())});
        ++number;
    }
    // Stored orders refer to a kind by its number alone: the kinds above the
    // deleted one moved down, and so do the numbers that name them.
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_IND = ORDER_SAVEDH_IND - 1 "
                             "WHERE ORDER_SAVEDH_IND > ?"),
              {kind});
    m_db.exec(
        QStringLiteral("UPDATE ORDERS SET ORDER_TYPE_IND = ORDER_TYPE_IND - 1 WHERE ORDER_TYPE_IND > ?"),
        {kind});
    m_db.exec(QStringLiteral("UPDATE PREV SET PREV_IND = PREV_IND - 1 WHERE PREV_IND > ?"), {kind});
    // A paragraph row keeps the kind in column 2 as decimal text.
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDS SET ORDER_SAVEDS_COL_H2 = "
                             "CAST(CAST(ORDER_SAVEDS_COL_H2 AS INTEGER) - 1 AS TEXT) "
                             "WHERE SUBSTR(ORDER_SAVEDS_COL_H1, 1, 1) IN ('T', 't') "
                             "AND ORDER_SAVEDS_COL_H2 <> '' AND ORDER_SAVEDS_COL_H2 NOT GLOB '*[^0-9]*' "
                             "AND CAST(ORDER_SAVEDS_COL_H2 AS INTEGER) > ?"),
              {kind});
    tx.commit();
    outcome.done = true;
    outcome.entry = {kind, row->at(1).toString(), id};
    return outcome;
}

// Field names and values are built in parallel, and the picture is added to both or to neither.
// The subquery picks the same row that templateOf() reads. If no row has the number, it yields
// NULL and the statement changes nothing, without an error.
void OrderKinds::save(int kind, const OrderKindTemplate& shown, bool pictureChanged) const {
    QStringList sets;
    QStringList fields = templateFields();
    if (pictureChanged)
        fields << QStringLiteral("ORDER_SET_HEADER");
    for (const QString& f : fields)
        sets << f + QStringLiteral(" = ?");
    std::vector<db::Value> values{optionalValue(shown.documentKind),
                                  shown.caption,
                                  shown.basis,
                                  shown.text,
                                  shown.signPosition,
                                  shown.signName,
                                  shown.subject};
    appendFonts(values, shown);
    values.push_back(optionalValue(shown.basisAlignment));
    values.push_back(optionalValue(shown.paragraphAlignment));
    values.push_back(optionalValue(shown.subjectAlignment));
    if (pictureChanged)
        values.push_back(pictureValue(shown.header));
    // Bound last, because its placeholder comes after those of the SET list.
    values.emplace_back(kind);
    m_db.exec(QStringLiteral("UPDATE ORDER_SET SET %1 WHERE ORDER_SET_ID = "
                             "(SELECT ORDER_SET_ID FROM ORDER_SET WHERE ORDER_SET_INDEX = ? "
                             "ORDER BY ORDER_SET_ID LIMIT 1)")
                  .arg(sets.join(QStringLiteral(", "))),
              values);
}

} // namespace orders
