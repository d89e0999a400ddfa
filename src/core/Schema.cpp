/*
 * Holds the data file's layout as code and brings a file up to it. One function per table builds a
 * TableDef through the chained Table helper, and schemaTables gathers them into the list that
 * createTables and findTable read. createTables makes missing tables first, then the indexes,
 * removing duplicate rows before a unique index is made. seedRows fills the reference tables that
 * are empty and needs those tables to exist, so it comes after createTables. Each of the two works
 * inside one transaction.
 */
#include "core/Schema.h"

#include "platform/db/Value.h"

#include <initializer_list>

namespace core {

// The names come in stored order, the ID field first.
QStringList TableDef::fieldNames() const {
    QStringList names;
    for (const FieldDef& f : fields)
        names << f.name;
    return names;
}

namespace {

// AUTOINCREMENT keeps SQLite from giving a deleted row's ID to a new row. Rows elsewhere point to
// text keys made from IDs (setOwnKey), and a reused ID would tie old references to a new row.
const QString kAuto = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
const QString kText = QStringLiteral("TEXT");
const QString kInt = QStringLiteral("INTEGER");
const QString kReal = QStringLiteral("REAL");
const QString kBlob = QStringLiteral("BLOB");
// A yes/no field is never "unknown": a row added without it reads as No.
const QString kBool = QStringLiteral("INTEGER DEFAULT 0");
// Dates are ISO text written through DateText.
const QString kDate = QStringLiteral("TEXT");

// Builds one table's field list in its stored order.
class Table {
public:
    // The ID field goes in first, so it is column 0 of each table built here.
    Table(const char* name, const char* idField) {
        m_def.name = QString::fromLatin1(name);
        add(idField, kAuto);
    }
    // The order of the calls is the order of the columns in a newly created table. Returning the
    // table itself lets the calls be chained.
    Table& add(const QString& field, const QString& type) {
        m_def.fields.push_back({field, type});
        return *this;
    }
    Table& add(const char* field, const QString& type) { return add(QString::fromLatin1(field), type); }
    Table& text(std::initializer_list<const char*> names) {
        for (const char* n : names)
            add(n, kText);
        return *this;
    }
    // prefix + "1" ... prefix + "n" (or from 0 when asked).
    Table& numbered(const char* prefix, int first, int last, const QString& type) {
        for (int i = first; i <= last; ++i)
            add(QString::fromLatin1(prefix) + QString::number(i), type);
        return *this;
    }
    // Moves the definition out, so this must be the last call on a Table.
    TableDef take() { return std::move(m_def); }

private:
    TableDef m_def;
};

// The grades on the ladder, lowest first, as the athlete's fields name them.
const char* const kGradeFieldStems[] = {"3UN", "2UN", "1UN", "3VZ", "2VZ", "1VZ", "KMS", "MS"};

// The athlete fields that an executed order may change, in the order in
// which an undo snapshot keeps them (positions are stored in PREV_STRING).
QStringList snapshotFieldNames() {
    // The order is part of the stored data: 45 names, counted from 0, with GIRL_GROUP at 0, the
    // grades at 7 to 14, their "_1" fields at 15 to 22, the four order fields at 23 to 26, the
    // grades' order fields at 27 to 42, GIRL_EXIST at 43 and GIRL_BASE at 44. A name put in the
    // middle, or a grade added to the stems, would shift the positions that older snapshots hold.
    QStringList names{"GIRL_GROUP", "GIRL_COACH", "GIRL_GRADE", "GIRL_IN",
                      "GIRL_IN_GR", "GIRL_TRANS", "GIRL_OUT"};
    for (const char* g : kGradeFieldStems)
        names << QStringLiteral("GIRL_%1").arg(QLatin1String(g));
    // Each grade has a second field with "_1": KMS gives GIRL_KMS and GIRL_KMS_1, and below
    // GIRL_KMS_ORD and GIRL_KMS_1_ORD.
    for (const char* g : kGradeFieldStems)
        names << QStringLiteral("GIRL_%1_1").arg(QLatin1String(g));
    names << "GIRL_IN_ORD"
          << "GIRL_IN_GR_ORD"
          << "GIRL_TRANS_ORD"
          << "GIRL_OUT_ORD";
    for (const char* g : kGradeFieldStems)
        names << QStringLiteral("GIRL_%1_ORD").arg(QLatin1String(g));
    for (const char* g : kGradeFieldStems)
        names << QStringLiteral("GIRL_%1_1_ORD").arg(QLatin1String(g));
    names << "GIRL_EXIST"
          << "GIRL_BASE";
    return names;
}

TableDef club() {
    return Table("CLUB", "ID")
        .text({"CLUB_KEY", "CLUB_FULLNAME", "CLUB_NAME", "CLUB_CITY", "CLUB_NOTE", "CLUB_FACTADDR",
               "CLUB_LEGADDR", "CLUB_TEL", "CLUB_MAIL", "CLUB_SITE", "CLUB_DIR"})
        .add("CLUB_LOGO", kBlob)
        .add("CLUB_HEADER", kBlob)
        .take();
}

TableDef sections() {
    return Table("SECTIONS", "SECTION_ID")
        .text({"SECTION_NAME", "SECTION_SKLON", "SECTION_CLUB", "SECTION_KEY"})
        .take();
}

TableDef levelSet() {
    return Table("LEVEL_SET", "LEVEL_ID").text({"LEVEL_NAME", "LEVEL_CLUB", "LEVEL_IN"}).take();
}

TableDef baseSet() {
    return Table("BASE_SET", "BASE_SET_ID")
        .add("BASE_SET_NAME", kText)
        .add("BASE_SET_INDEX", kInt)
        .text({"BASE_CLUB", "BASE_SET_ADDR", "BASE_SET_TEL"})
        .take();
}

TableDef gradeSet() {
    return Table("GRADE_SET", "GRADE_SET_ID")
        .add("GRADE_SET_SHORTNAME", kText)
        .add("GRADE_SET_INDEX", kInt)
        .add("GRADE_SET_SHOW", kBool)
        .text({"GRADE_CLUB", "GRADE_SET_NAME"})
        .take();
}

TableDef orderSet() {
    Table t("ORDER_SET", "ORDER_SET_ID");
    t.add("ORDER_SET_HEADER", kBlob)
        .add("ORDER_SET_INDEX", kInt)
        .add("ORDER_SET_CLUB", kText)
        .add("ORDER_SET_VID", kInt)
        .text({"ORDER_SET_NAME", "ORDER_SET_CAPTION", "ORDER_SET_SIGNPOS", "ORDER_SET_SIGNNAME"});
    // Five font sets of four columns each, ORDER_SET_T1_FONTNAME to ORDER_SET_T5_FONTSIZE.
    // seedOrderKinds composes the same names, so a change here has to be made there too.
    for (int n = 1; n <= 5; ++n) {
        const QString set = QStringLiteral("ORDER_SET_T%1_").arg(n);
        t.add(set + "FONTNAME", kText)
            .add(set + "FONTBOLD", kBool)
            .add(set + "FONTITALIC", kBool)
            .add(set + "FONTSIZE", kReal);
    }
    // T3, T4 and T5 alone have an alignment field; T1 and T2 have none.
    return t.add("ORDER_SET_T3_FONALG", kInt)
        .add("ORDER_SET_T4_FONALG", kInt)
        .add("ORDER_SET_T5_FONALG", kInt)
        .text({"ORDER_SET_KEY", "ORDER_SET_BASED", "ORDER_SET_TEXT", "ORDER_SET_ABOUTE"})
        .take();
}

TableDef groupSet() {
    return Table("GROUP_SET", "GROUP_SET_ID")
        .text({"GROUP_SECTION", "GROUP_SET_NAME"})
        .add("GROUP_SET_INDEX", kInt)
        .add("GROUP_SET_SHOW", kBool)
        .text({"GROUP_SET_FULLNAME", "GROUP_SET_OUT"})
        .add("GROUP_SET_PAY", kReal)
        .text({"GROUP_SET_FROM", "GROUP_SET_TO", "GROUP_SET_COACH", "GROUP_SET_COACH_FROM",
               "GROUP_SET_COACH_TO", "GROUP_SET_BASE"})
        .take();
}

TableDef coachSet() {
    return Table("COACH_SET", "COACH_SET_ID")
        .text({"COACH_SECTION", "COACH_SET_NAME", "COACH_SET_FROM"})
        .add("COACH_SET_INDEX", kInt)
        .add("COACH_SET_TO", kText)
        .add("COACH_SET_SHOW", kBool)
        .text({"COACH_QUAL", "COACH_GRADE", "COACH_JUDGE", "COACH_TEL", "COACH_MAIL"})
        .take();
}

TableDef vidSet() {
    return Table("VID_SET", "VID_ID").text({"VID_SECTION", "VID_NAME"}).take();
}

TableDef typeSet() {
    return Table("TYPE_SET", "TYPE_ID").text({"TYPE_SECTION", "TYPE_NAME", "TYPE_FULLNAME"}).take();
}

TableDef symboles() {
    return Table("SYMBOLES", "ID")
        .add("SYMBOLES_TAB", kInt)
        .text({"SYMBOLES_SECTION", "SYMBOLES_CLUB", "SYMBOLES_NAME", "SYMBOLES_BALL"})
        .add("SYMBOLES_SYMBOL", kBlob)
        .add("SYMBOLES_PICTURE", kBlob)
        .take();
}

TableDef girls() {
    Table t("GIRLS", "ID");
    t.text({"GIRL_KEY", "GIRL_SECTION"})
        .add("GIRL_EXIST", kBool)
        .add("GIRL_NAME", kText)
        .add("GIRL_DOB", kDate)
        .text({"GIRL_DELO_N", "GIRL_DELO_P", "GIRL_CONTRACT", "GIRL_CONTRACT_P"})
        .add("GIRL_PHOTO", kBlob)
        .text({"GIRL_GROUP", "GIRL_COACH", "GIRL_BASE", "GIRL_GRADE"})
        .add("GIRL_GDADE_DATE", kDate)
        .text({"GIRL_ADDRESS", "GIRL_TEL1", "GIRL_MAIL", "GIRL_PARNAME", "GIRL_MESTO", "GIRL_SVID",
               "GIRL_PASS", "GIRL_SCHOOL", "GIRL_PRED", "GIRL_STAZH", "GIRL_POLIS", "GIRL_SPRAVKA_N"})
        .add("GIRL_SPRAVKA_DATE", kDate)
        .add("GIRL_STRAH_N", kText)
        .add("GIRL_STRAH_DATE", kDate)
        .text({"GIRL_NOTE", "GIRL_IN", "GIRL_IN_ORD", "GIRL_IN_GR", "GIRL_IN_GR_ORD", "GIRL_TRANS",
               "GIRL_TRANS_ORD", "GIRL_OUT", "GIRL_OUT_ORD"});
    // Four columns stand together for each grade, 32 in all: GIRL_KMS, GIRL_KMS_ORD, GIRL_KMS_1,
    // GIRL_KMS_1_ORD. The snapshot lists the same fields in another order, by kind and not by
    // grade, so the two have to be matched by name and not by position.
    for (const char* g : kGradeFieldStems) {
        const QString stem = QStringLiteral("GIRL_%1").arg(QLatin1String(g));
        t.add(stem, kText).add(stem + "_ORD", kText).add(stem + "_1", kText).add(stem + "_1_ORD", kText);
    }
    return t.take();
}

TableDef eventsHeader() {
    // The numbered fields lie in three runs, not in sets per person: EVENTS_H_REP_1 to _5, then
    // the five REP_STAT fields, then the five REP_TEL fields.
    return Table("EVENTS_HEADER", "EVENTS_H_ID")
        .add("EVENTS_H_SECTION", kText)
        .add("EVENTS_H_DATE_FROM", kDate)
        .add("EVENTS_H_DATE_TO", kDate)
        .text({"EVENTS_H_NAME", "EVENTS_H_CITY", "EVENTS_H_LEVEL", "EVENTS_H_KEY"})
        .numbered("EVENTS_H_REP_", 1, 5, kText)
        .numbered("EVENTS_H_REP_STAT_", 1, 5, kText)
        .numbered("EVENTS_H_REP_TEL_", 1, 5, kText)
        .text({"EVENTS_H_DOCTOR", "EVENTS_H_DOCTOR_TEL", "EVENTS_H_REQ_NAME", "EVENTS_H_REQ_TYPE",
               "EVENTS_H_REQ_DESCR"})
        .take();
}

TableDef payments() {
    return Table("PAYMENTS", "PAYMENT_ID")
        .text({"PAYMENT_KEY", "PAYMENT_PARENT", "PAYMENT_GIRL", "PAYMENT_SECTION", "PAYMENT_MONTH"})
        .add("PAYMENT_MONTH_IND", kInt)
        .add("PAYMENT_YEAR", kInt)
        .add("PAYMENT_DATE", kText)
        .add("PAYMENT_SUM", kReal)
        .add("PAYMENT_TOPAY", kReal)
        .text({"PAYMENT_NOTE", "PAYMENT_BASE", "PAYMENT_GROUP", "PAYMENT_COACH"})
        .take();
}

TableDef ordersSavedH() {
    return Table("ORDERS_SAVEDH", "ORDER_SAVEDH_ID")
        .text({"ORDER_SAVEDH_KEY", "ORDER_SAVEDH_NUMB"})
        .add("ORDER_SAVEDH_DATE", kDate)
        .add("ORDER_SAVEDH_SECTION", kText)
        .add("ORDER_SAVEDH_IND", kInt)
        .text({"ORDER_SAVEDH_TYPE", "ORDER_SAVEDH_FULLNAME", "ORDER_SAVEDH_ABOUT", "ORDER_SAVEDH_BASE",
               "ORDER_SAVEDH_SIGN_N", "ORDER_SAVEDH_SIGN_P"})
        .add("ORDER_SAVEDH_BLANK", kBool)
        .text({"ORDER_SAVEDH_DATE_TIME", "ORDER_SAVEDH_SORT"})
        .add("ORDER_SAVEDH_VID", kInt)
        .add("ORDER_SAVEDH_PATH", kText)
        .add("ORDER_SAVEDH_TRANSACT", kBool)
        .take();
}

TableDef events() {
    return Table("EVENTS", "EVENT_ID")
        .text({"EVENT_NAME", "EVENT_CITY", "EVENT_LEVEL"})
        .add("EVENT_DATE", kDate)
        .add("EVENT_TO", kDate)
        .text({"EVENT_HEADER", "EVENT_SECTION"})
        .numbered("EVENT_V", 1, 4, kText)
        .text({"EVENT_BALL", "EVENT_RES", "EVENT_GROUP", "EVENT_AGE_GROUP"})
        .numbered("EVENT_BALL_V", 1, 4, kText)
        .numbered("EVENT_NOTE_V", 1, 4, kText)
        .text({"EVENT_PARENT", "EVENT_SUB_GROUP", "EVENT_PROG", "EVENT_KEY"})
        .numbered("EVENT_ERR_V", 1, 4, kText)
        .take();
}

// The 18 numbered columns are the ones SavedOrderRow holds in its array (kColumns); the two counts
// must change together.
TableDef ordersSavedS() {
    return Table("ORDERS_SAVEDS", "ORDER_SAVEDS_ID")
        .text({"ORDER_SAVEDS_PARENT", "ORDER_SAVEDS_GIRL_NAME"})
        .numbered("ORDER_SAVEDS_COL_H", 1, 18, kText)
        .text({"ORDER_SAVEDS_SECTION", "ORDER_SAVEDS_KEY"})
        .take();
}

TableDef orders() {
    return Table("ORDERS", "ORDER_ID")
        .add("ORDER_NUMBER", kText)
        .add("ORDER_DATE", kDate)
        .add("ORDER_TYPE", kText)
        .add("ORDER_TYPE_IND", kInt)
        .text({"ORDER_GROUP_FROM", "ORDER_GROUP_TO", "ORDER_COACH_FROM", "ORDER_COACH_TO", "ORDER_GRADE",
               "ORDER_FROM_DATE", "ORDER_SAVED_KEY", "ORDER_BASE_TO", "ORDER_SECTION", "ORDER_PARENT",
               "ORDER_KEY"})
        .take();
}

TableDef prev() {
    // Seven columns come before the snapshot fields, 45 follow from snapshotFieldNames and two
    // close the table, 54 in all.
    Table t("PREV", "ID");
    t.text({"PREV_ORDER_KEY", "PREV_SECTION", "PREV_GIRL_KEY"})
        .add("PREV_IND", kInt)
        .add("PREV_DATE", kDate)
        .add("PREV_GR_IND", kInt);
    // The athlete's field name is kept whole behind the prefix, as in PREV_GIRL_GROUP, so a
    // snapshot value finds its field again by cutting off "PREV_". GIRL_EXIST alone is a yes/no
    // field, as it is in GIRLS.
    for (const QString& f : snapshotFieldNames())
        t.add("PREV_" + f, f == QLatin1String("GIRL_EXIST") ? kBool : kText);
    // The grade expiry joined the snapshot later, so it sits after the list;
    // NULL in a snapshot taken before it was kept.
    return t.add("PREV_STRING", kText).add("PREV_GIRL_GDADE_DATE", kDate).take();
}

TableDef diaryEl() {
    return Table("DIARY_EL", "DIARY_EL_ID")
        .add("DIARY_EL_CODE", kInt)
        .text({"DIARY_EL_GIRL", "DIARY_EL_DATE", "DIARY_EL_ERR", "DIARY_EL_REASON", "DIARY_EL_TODO"})
        .take();
}

TableDef diaryFf() {
    Table t("DIARY_FF", "ID");
    t.text({"DIARY_FF_GIRL", "DIARY_FF_YEAR"});
    // The suffix runs from 0 to 11, unlike the numbered fields of other tables, which begin at 1.
    // The four fields of one number lie together: 12 times 4 gives 48 columns, DIARY_FF_HEIGHT_0
    // to DIARY_FF_NOTE_11.
    for (int m = 0; m <= 11; ++m)
        for (const char* prefix : {"DIARY_FF_HEIGHT_", "DIARY_FF_WEIGHT_", "DIARY_FF_OFP_", "DIARY_FF_NOTE_"})
            t.add(QString::fromLatin1(prefix) + QString::number(m), kText);
    return t.take();
}

TableDef diaryPp() {
    return Table("DIARY_PP", "DIARY_PP_ID")
        .text({"DIARY_PP_GIRL", "DIARY_PP_DATE", "DIARY_PP_TARGET", "DIARY_PP_ERR", "DIARY_PP_REASON",
               "DIARY_PP_TODO", "DIARY_PP_NOTE"})
        .take();
}

TableDef diarySym() {
    return Table("DIARY_SYM", "DIARY_SYM_ID")
        .add("DIARY_SYM_CODE", kInt)
        .add("DIARY_SYM_GIRL", kText)
        .add("DIARY_SYM_TYPE", kInt)
        .add("DIARY_SYM_WANTED", kInt)
        .take();
}

TableDef diaryTr() {
    return Table("DIARY_TR", "DIARY_TR_ID")
        .text({"DIARY_TR_GIRL", "DIARY_TR_DATE", "DIARY_TR_TARGET", "DIARY_TR_PLAN", "DIARY_TR_ERR_0",
               "DIARY_TR_REASON_0", "DIARY_TR_TODO_0", "DIARY_TR_ANALIZE"})
        .take();
}

TableDef diaryTxt() {
    return Table("DIARY_TXT", "ID")
        .text({"DIARY_TXT_GIRL", "DIARY_TXT_IMPORTANT", "DIARY_TXT_NOTES", "DIARY_TXT_OFP", "DIARY_TXT_KH",
               "DIARY_TXT_KPP"})
        .take();
}

TableDef symSet() {
    return Table("SYM_SET", "SYM_SET_ID")
        .text({"SYM_SET_NAME", "SYM_SET_CLUB"})
        .add("SYM_SET_INDEX", kInt)
        .text({"SYM_SET_DISCR", "SYM_SET_SECTIONS"})
        .take();
}

TableDef visits() {
    // The date is kept as three whole numbers and not as ISO text, so the index and the unique key
    // name each part. None of the fields has a default: a row may hold NULL in its mark or in a
    // part of its key, and the clean-up of duplicates has to reckon with both.
    return Table("VISITS", "VISIT_ID")
        .add("VISIT_GIRL", kText)
        .add("VISIT_DAY", kInt)
        .add("VISIT_MONTH", kInt)
        .add("VISIT_YEAR", kInt)
        .add("VISIT_RES", kInt)
        .take();
}

// The lookups every list makes: rows of a section, of an athlete, of an
// order, of a competition, and rows found again by their text key.
//
// An index orders by the fields' plain values only: a collation or function
// that the program registers would leave the file to any other SQLite tool
// unable to check it or change the table.
struct IndexDef {
    // The order of the fields matters: an index on PAYMENT_PARENT and PAYMENT_YEAR helps a search
    // by parent, or by parent and year, but not one by year alone.
    const char* table;
    // A view of names that live as long as the constant table they are written in; copying an
    // entry does not copy its names.
    std::initializer_list<const char*> fields;
};

// A new entry also reaches existing files, since createIndexes goes through the whole list and
// makes what is missing.
const IndexDef kIndexes[] = {
    {"SECTIONS", {"SECTION_KEY"}},
    {"GRADE_SET", {"GRADE_SET_INDEX"}},
    {"ORDER_SET", {"ORDER_SET_INDEX"}},
    {"GROUP_SET", {"GROUP_SECTION"}},
    {"COACH_SET", {"COACH_SECTION"}},
    {"VID_SET", {"VID_SECTION"}},
    {"TYPE_SET", {"TYPE_SECTION"}},
    {"SYMBOLES", {"SYMBOLES_TAB"}},
    // The athlete list at start-up reads its rows from the index alone, not
    // from the athletes' rows spread over the whole table; it puts them in
    // its Russian order itself.
    {"GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_EXIST"}},
    {"GIRLS", {"GIRL_KEY"}},
    {"EVENTS_HEADER", {"EVENTS_H_SECTION"}},
    {"EVENTS_HEADER", {"EVENTS_H_KEY"}},
    {"PAYMENTS", {"PAYMENT_PARENT", "PAYMENT_YEAR"}},
    {"PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_YEAR"}},
    {"PAYMENTS", {"PAYMENT_KEY"}},
    {"ORDERS_SAVEDH", {"ORDER_SAVEDH_KEY"}},
    {"ORDERS_SAVEDH", {"ORDER_SAVEDH_SECTION"}},
    {"EVENTS", {"EVENT_HEADER"}},
    {"EVENTS", {"EVENT_PARENT"}},
    {"ORDERS_SAVEDS", {"ORDER_SAVEDS_PARENT"}},
    {"ORDERS_SAVEDS", {"ORDER_SAVEDS_COL_H2"}},
    {"ORDERS", {"ORDER_PARENT"}},
    {"ORDERS", {"ORDER_SAVED_KEY"}},
    {"ORDERS", {"ORDER_KEY"}},
    {"PREV", {"PREV_ORDER_KEY"}},
    {"PREV", {"PREV_GIRL_KEY"}},
    {"DIARY_EL", {"DIARY_EL_GIRL", "DIARY_EL_DATE"}},
    {"DIARY_FF", {"DIARY_FF_GIRL", "DIARY_FF_YEAR"}},
    {"DIARY_PP", {"DIARY_PP_GIRL"}},
    {"DIARY_SYM", {"DIARY_SYM_GIRL"}},
    {"DIARY_TR", {"DIARY_TR_GIRL"}},
    {"DIARY_TXT", {"DIARY_TXT_GIRL"}},
    {"VISITS", {"VISIT_GIRL", "VISIT_YEAR", "VISIT_MONTH"}},
};

// Keys that hold one row at most. Older files may hold several rows of one
// key; `settle` leaves one of them, the one the program shows, before the
// unique index is made.
struct UniqueDef {
    // `fields` become the unique index. `settle` must be a statement that can run again without
    // harm, because settleUniqueKeys runs it whether or not the index exists.
    const char* table;
    std::initializer_list<const char*> fields;
    std::initializer_list<const char*> settleReads; // the other fields `settle` reads
    const char* settle;
};

// The DELETE numbers the rows of each key and keeps number 1. Take one athlete's day with ID 5
// (mark NULL), ID 8 (mark 2) and ID 9 (mark 0): the test gives 0, 1 and 1, the order is 8, 9, 5,
// and 8 stays. IFNULL puts a NULL mark level with an unknown one, so that the lower ID decides
// between them. Rows with NULL in a key field are left out: the partition would lump them
// together, while SQLite's unique index treats NULLs as different and accepts them all.
const UniqueDef kUniqueKeys[] = {
    // One attendance mark per athlete and day. The journal shows a day's
    // first row (by VISIT_ID) that holds one of the four marks, so that row
    // stays; a day with no such row keeps its first row.
    {"VISITS",
     {"VISIT_GIRL", "VISIT_YEAR", "VISIT_MONTH", "VISIT_DAY"},
     {"VISIT_ID", "VISIT_RES"},
     "DELETE FROM VISITS WHERE VISIT_ID IN (SELECT VISIT_ID FROM (SELECT VISIT_ID, ROW_NUMBER() OVER ("
     "PARTITION BY VISIT_GIRL, VISIT_YEAR, VISIT_MONTH, VISIT_DAY "
     "ORDER BY IFNULL(VISIT_RES IN (0, 1, 2, 3), 0) DESC, VISIT_ID) AS place FROM VISITS "
     "WHERE VISIT_GIRL IS NOT NULL AND VISIT_YEAR IS NOT NULL AND VISIT_MONTH IS NOT NULL "
     "AND VISIT_DAY IS NOT NULL) WHERE place > 1)"},
};

QStringList namesOf(std::initializer_list<const char*> fields) {
    QStringList names;
    for (const char* f : fields)
        names << QString::fromLatin1(f);
    return names;
}

// A file from an older layout may lack a field; its lookups then go without
// the index rather than the file failing to open.
bool hasFields(const db::Database& database, const QString& table, const QStringList& fields) {
    // Names are compared without regard to case, as SQLite itself does with column names.
    const QStringList present = database.fieldNames(table);
    for (const QString& f : fields)
        if (!present.contains(f, Qt::CaseInsensitive))
            return false;
    return true;
}

// A file from an older layout without one of the fields keeps its rows as
// they are and gets no unique index.
bool settleable(const db::Database& database, const UniqueDef& key) {
    // The fields that `settle` reads count too: without VISIT_RES the DELETE would fail, although
    // the index itself could be made.
    return hasFields(database, QString::fromLatin1(key.table),
                     namesOf(key.fields) + namesOf(key.settleReads));
}

// Looks for the name alone and in its exact case, not at the fields the index covers, so it relies
// on createIndexes building the name the same way each time.
bool indexExists(const db::Database& database, const QString& name) {
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                       {name})
               .toInt() > 0;
}

void createIndexes(const db::Database& database) {
    // Plain indexes can be asked for on each opening: IF NOT EXISTS passes over those already
    // there.
    for (const IndexDef& ix : kIndexes) {
        const QString table = QString::fromLatin1(ix.table);
        const QStringList fields = namesOf(ix.fields);
        if (!hasFields(database, table, fields))
            continue;
        // The name spells out table and fields, for example
        // IX_VISITS_VISIT_GIRL_VISIT_YEAR_VISIT_MONTH. An entry whose fields change therefore gets
        // a new index under a new name, and the old one stays in the file until it is dropped by
        // name, as is done below.
        const QString name = QStringLiteral("IX_%1_%2").arg(table, fields.join(u'_'));
        database.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                .arg(name, table, fields.join(QStringLiteral(", "))));
    }
    // An earlier version ordered the athletes' names in this index by the
    // program's own collation: no other SQLite tool could check the file or
    // change an athlete while it was there.
    database.execScript(QStringLiteral("DROP INDEX IF EXISTS IX_GIRLS_LIST"));
    for (const UniqueDef& key : kUniqueKeys) {
        const QString table = QString::fromLatin1(key.table);
        const QStringList fields = namesOf(key.fields);
        // The UX prefix keeps these names apart from the IX names of plain indexes on the same
        // fields.
        const QString name = QStringLiteral("UX_%1_%2").arg(table, fields.join(u'_'));
        // Once the unique index exists the table can hold no duplicates of a full key, so the
        // DELETE over the whole table is spared on later openings.
        if (indexExists(database, name) || !settleable(database, key))
            continue;
        // Must come first: SQLite refuses to make a unique index over rows that break it. Both
        // statements belong to the transaction createTables opened.
        database.execScript(QString::fromLatin1(key.settle));
        database.execScript(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                                .arg(name, table, fields.join(QStringLiteral(", "))));
    }
}

// ----- The rows a new data file brings -----

const QString kClubName = QStringLiteral("Спортивный клуб");
const QString kFirstSection = QStringLiteral("Секция 1");

// The position in kGrades becomes GRADE_SET_INDEX, 0 for "III юн" up to 7 for "МС". That is the
// same lowest-first order as in kGradeFieldStems, where KMS too has position 6.
struct Grade {
    const char* shortName;
    const char* fullName;
};

// Short names for the lists; full names as they read after "Присвоить" or
// "Подтвердить" in an order paragraph.
const Grade kGrades[] = {
    {"III юн", "III юношеский спортивный разряд"},
    {"II юн", "II юношеский спортивный разряд"},
    {"I юн", "I юношеский спортивный разряд"},
    {"III вз", "III спортивный разряд"},
    {"II вз", "II спортивный разряд"},
    {"I вз", "I спортивный разряд"},
    {"КМС", "спортивный разряд «Кандидат в мастера спорта»"},
    {"МС", "спортивное звание «Мастер спорта России»"},
};

// seedOrderKinds puts `name` into ORDER_SET_NAME, `subject` into ORDER_SET_ABOUTE, `basis` into
// ORDER_SET_BASED and `paragraph` into ORDER_SET_TEXT. The position in kOrderKinds becomes
// ORDER_SET_INDEX, so moving an entry changes the number it gets in new files.
struct OrderKindRow {
    const char* name;
    const char* subject;
    const char* basis;
    const char* paragraph;
};

// Words between slashes are filled in by the order editor from the chosen
// groups, coaches, grade, date and section. The expulsion basis is a list of
// reasons separated by "*", one of which the user picks.
const OrderKindRow kOrderKinds[] = {
    {"Зачисление в школу", "О зачислении в школу", "Заявления родителей (законных представителей)",
     "Зачислить в школу на отделение по /СЕКЦИЯ_ПО/ с /ДАТА/ в /ГРУППА_В/ к тренеру /ТРЕНЕР_К/ "
     "следующих спортсменов:"},
    {"Зачисление в группу", "О зачислении в группы", "Заявления родителей (законных представителей)",
     "Зачислить с /ДАТА/ в /ГРУППА_В/ к тренеру /ТРЕНЕР_К/ следующих спортсменов:"},
    {"Перевод", "О переводе", "Служебные записки тренеров",
     "Перевести с /ДАТА/ из /ГРУППА_ИЗ/ от тренера /ТРЕНЕР_ОТ/ в /ГРУППА_В/ к тренеру /ТРЕНЕР_К/ "
     "следующих спортсменов:"},
    {"Отчисление", "Об отчислении",
     "Заявление родителей (законных представителей)*Служебная записка тренера /ТРЕНЕР_ОТ/*"
     "Окончание срока спортивной подготовки*Медицинские противопоказания",
     "Отчислить с /ДАТА/ из /ГРУППА_ИЗ_ОТЧ/ от тренера /ТРЕНЕР_ОТ/ следующих спортсменов:"},
    {"Присвоение разрядов", "О присвоении спортивных разрядов",
     "Протоколы соревнований, служебные записки тренеров",
     "Присвоить /РАЗРЯД/ по /СЕКЦИЯ_ПО/ с /ДАТА/ следующим спортсменам:"},
    {"Подтверждение разрядов", "О подтверждении спортивных разрядов",
     "Протоколы соревнований, служебные записки тренеров",
     "Подтвердить /РАЗРЯД/ по /СЕКЦИЯ_ПО/ с /ДАТА/ следующим спортсменам:"},
    {"Присвоение разрядов (I вз, КМС, МС)", "О присвоении спортивных разрядов и званий",
     "Протоколы соревнований, приказ органа исполнительной власти в области физической культуры и спорта",
     "Присвоить /РАЗРЯД/ по /СЕКЦИЯ_ПО/ с /ДАТА/ следующим спортсменам:"},
    {"Подтверждение разрядов (I вз, КМС, МС)", "О подтверждении спортивных разрядов и званий",
     "Протоколы соревнований, приказ органа исполнительной власти в области физической культуры и спорта",
     "Подтвердить /РАЗРЯД/ по /СЕКЦИЯ_ПО/ с /ДАТА/ следующим спортсменам:"},
};

// The size is fractional (14.25) and goes into a REAL field. Italic has no member here because the
// seeded templates all start without it.
struct FontSet {
    double size;
    bool bold;
};

// The fonts the template editor starts with: T1 header, T2 signature,
// T3 basis, T4 paragraphs, T5 subject.
const FontSet kTemplateFonts[5] = {{14.25, true}, {14.25, true}, {15.75, true}, {12, true}, {12, true}};
const QString kTemplateFont = QStringLiteral("Times New Roman");
// Starting values of the alignment fields: left for T3 and T4, centred for T5.
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 2;

// Each seeding function asks this about its own table, so existing rows are never added to. It
// also means that a table emptied by hand is filled again when seedRows next runs. The table's
// name goes into the SQL text, as SQLite takes no parameter for it; callers pass fixed names.
bool isEmpty(const db::Database& database, const char* table) {
    return database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt() == 0;
}

// The key rule of the reference rows: the row's own ID as decimal text,
// written right after the row is added.
QString setOwnKey(const db::Database& database, const char* table, const char* idField, const char* keyField,
                  std::int64_t id) {
    // The ID is known only after the insert, hence the second statement: the row with ID 7 gets
    // the key "7". Until then its key is NULL, which the transaction of seedRows keeps other
    // connections from seeing.
    const QString key = QString::number(id);
    database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                      .arg(QLatin1String(table), QLatin1String(keyField), QLatin1String(idField)),
                  {key, static_cast<long long>(id)});
    return key;
}

QString seedClub(const db::Database& database) {
    // Either way a club's key comes back, for the rows seeded next: that of the new club, or in a
    // file that has clubs, that of the one with the lowest ID.
    if (isEmpty(database, "CLUB")) {
        const std::int64_t id = database.insert("CLUB", {"CLUB_FULLNAME", "CLUB_NAME"},
                                                {db::Value(kClubName), db::Value(kClubName)});
        return setOwnKey(database, "CLUB", "ID", "CLUB_KEY", id);
    }
    return database.scalar("SELECT CLUB_KEY FROM CLUB ORDER BY ID LIMIT 1").toString();
}

void seedSection(const db::Database& database, const QString& clubKey) {
    if (!isEmpty(database, "SECTIONS"))
        return;
    // SECTION_SKLON starts as the name in lower case, "секция 1".
    const std::int64_t id = database.insert("SECTIONS", {"SECTION_NAME", "SECTION_SKLON", "SECTION_CLUB"},
                                            {kFirstSection, kFirstSection.toLower(), clubKey});
    setOwnKey(database, "SECTIONS", "SECTION_ID", "SECTION_KEY", id);
}

void seedGrades(const db::Database& database, const QString& clubKey) {
    if (!isEmpty(database, "GRADE_SET"))
        return;
    int index = 0;
    // These rows get no setOwnKey call, since GRADE_SET has no key field.
    for (const Grade& g : kGrades)
        database.insert(
            "GRADE_SET",
            {"GRADE_SET_SHORTNAME", "GRADE_SET_INDEX", "GRADE_SET_SHOW", "GRADE_CLUB", "GRADE_SET_NAME"},
            {g.shortName, index++, true, clubKey, g.fullName});
}

void seedOrderKinds(const db::Database& database, const QString& clubKey) {
    if (!isEmpty(database, "ORDER_SET"))
        return;
    // Names and values are matched by position. These 13 names answer to the 13 values listed in
    // the loop below, and the five font sets add 20 to each side, 33 in all; a field added to one
    // list needs its value at the same place in the other.
    QStringList fields{"ORDER_SET_INDEX",    "ORDER_SET_CLUB",      "ORDER_SET_VID",
                       "ORDER_SET_NAME",     "ORDER_SET_CAPTION",   "ORDER_SET_SIGNPOS",
                       "ORDER_SET_SIGNNAME", "ORDER_SET_ABOUTE",    "ORDER_SET_BASED",
                       "ORDER_SET_TEXT",     "ORDER_SET_T3_FONALG", "ORDER_SET_T4_FONALG",
                       "ORDER_SET_T5_FONALG"};
    for (int n = 1; n <= 5; ++n) {
        const QString set = QStringLiteral("ORDER_SET_T%1_").arg(n);
        fields << set + "FONTNAME" << set + "FONTBOLD" << set + "FONTITALIC" << set + "FONTSIZE";
    }
    int index = 0;
    for (const OrderKindRow& k : kOrderKinds) {
        std::vector<db::Value> values{index++,    clubKey,     0,           k.name,  kClubName,
                                      "Директор", QString(""), k.subject,   k.basis, k.paragraph,
                                      kAlignLeft, kAlignLeft,  kAlignCentre};
        // Four values per font set in the order of the names above: font name, bold, italic, size.
        for (const FontSet& f : kTemplateFonts) {
            values.emplace_back(kTemplateFont);
            values.emplace_back(f.bold);
            values.emplace_back(false);
            values.emplace_back(f.size);
        }
        // Each kind of order is a row of its own, with its own ID as its key, so the insert and
        // the key are done one row at a time.
        const std::int64_t id = database.insert("ORDER_SET", fields, values);
        setOwnKey(database, "ORDER_SET", "ORDER_SET_ID", "ORDER_SET_KEY", id);
    }
}

} // namespace

const std::vector<TableDef>& schemaTables() {
    // Built on the first call and kept to the end of the program, so references and the pointers
    // from findTable stay valid. Building at load time would be risky for callers in other files:
    // the field types are QString constants of this file and might not be set yet. A table whose
    // function is missing from this list is never created.
    static const std::vector<TableDef> tables = {
        club(),         sections(), levelSet(),     baseSet(),  gradeSet(), orderSet(),     groupSet(),
        coachSet(),     vidSet(),   typeSet(),      symboles(), girls(),    eventsHeader(), payments(),
        ordersSavedH(), events(),   ordersSavedS(), orders(),   prev(),     diaryEl(),      diaryFf(),
        diaryPp(),      diarySym(), diaryTr(),      diaryTxt(), symSet(),   visits(),
    };
    return tables;
}

// Answers from the definitions alone; whether a given file really has the unique index is not
// looked at.
bool hasUniqueKeys(const QString& table) {
    for (const UniqueDef& key : kUniqueKeys)
        if (table.compare(QString::fromLatin1(key.table), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Runs the DELETE even where the unique index exists; it then finds nothing to remove. A table
// without unique keys, or one that lacks a needed field, is left as it is. No transaction is
// opened here, so a caller that wants the deletion tied to other changes has to open one.
void settleUniqueKeys(const db::Database& database, const QString& table) {
    for (const UniqueDef& key : kUniqueKeys)
        if (table.compare(QString::fromLatin1(key.table), Qt::CaseInsensitive) == 0 &&
            settleable(database, key))
            database.execScript(QString::fromLatin1(key.settle));
}

// Gives nullptr for a name that is not in the layout, so callers must test the result before using
// it.
const TableDef* findTable(const QString& name) {
    for (const TableDef& t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

void createTables(const db::Database& database) {
    db::Transaction tx(database);
    for (const TableDef& t : schemaTables()) {
        QStringList cols;
        // Makes a column list such as "ID INTEGER PRIMARY KEY AUTOINCREMENT, CLUB_KEY TEXT, ...".
        for (const FieldDef& f : t.fields)
            cols << f.name + u' ' + f.type;
        // An existing table is left exactly as it is, missing columns included. That is why the
        // index code asks for the fields before it uses them.
        database.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                                .arg(t.name, cols.join(QStringLiteral(", "))));
    }
    // After all tables, because each index needs its table and fields to be there.
    createIndexes(database);
    tx.commit();
}

void seedRows(const db::Database& database) {
    db::Transaction tx(database);
    // The club comes first: the sections, grades and kinds of order seeded after it store its key.
    const QString clubKey = seedClub(database);
    seedSection(database, clubKey);
    seedGrades(database, clubKey);
    seedOrderKinds(database, clubKey);
    tx.commit();
}

} // namespace core
