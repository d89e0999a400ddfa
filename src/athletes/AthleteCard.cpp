/*
 * Moves one athlete between a GIRLS row and memory, driven by two tables that tie database fields
 * to the objectNames of card controls. load walks both tables to fill the texts and the order
 * keys, and keeps date texts that do not read as a date so that the card can still show them. save
 * walks the text table again to build one UPDATE, adding dates and the photo when they have a
 * value. The tables are built on first use and shared with AthleteCardPanel, so a new text entry
 * is read and written without more code here but needs a panel control of the same name.
 */
#include "athletes/AthleteCard.h"

#include "core/DateText.h"

namespace athletes {
namespace {

// Turns an invalid QDate into nullopt, so callers have one test for "no date". It does not tell a
// missing value from an unreadable one; load does that from the raw value.
std::optional<QDate> storedDate(const db::Value& v) {
    const QDate d = core::DateText::fromStored(v);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

constexpr int kTextLength = 255;
constexpr int kNoteLength = 65535;

// Joins 12 fixed entries, 16 grade orders and 13 personal texts, 41 in all. The control names must
// equal the objectNames set in the panel's constructor, since that name is the link between a
// field and its box.
std::vector<AthleteCard::TextField> buildTextFields() {
    std::vector<AthleteCard::TextField> f = {
        {QStringLiteral("GIRL_NAME"), QStringLiteral("Text1(0)"), QStringLiteral("Ф.И.О."), kTextLength},
        {QStringLiteral("GIRL_DELO_N"), QStringLiteral("Text1(11)"), QStringLiteral("Личное дело №"),
         kTextLength},
        {QStringLiteral("GIRL_CONTRACT"), QStringLiteral("Text1(10)"), QStringLiteral("Договор №"),
         kTextLength},
        {QStringLiteral("GIRL_BASE"), QStringLiteral("Combo1(0)"), QStringLiteral("Тренеров. база"), 0},
        {QStringLiteral("GIRL_GROUP"), QStringLiteral("Combo1(1)"), QStringLiteral("Группа"), 0},
        {QStringLiteral("GIRL_COACH"), QStringLiteral("Combo1(2)"), QStringLiteral("Тренер"), 0},
        {QStringLiteral("GIRL_GRADE"), QStringLiteral("Combo1(4)"), QStringLiteral("Разряд"), 0},
        {QStringLiteral("GIRL_IN"), QStringLiteral("Text1(5)"), QStringLiteral("Зачисл. в школу"),
         kTextLength},
        {QStringLiteral("GIRL_IN_GR"), QStringLiteral("Text1(9)"), QStringLiteral("Зачисл.в группу"),
         kTextLength},
        {QStringLiteral("GIRL_TRANS"), QStringLiteral("Text1(8)"), QStringLiteral("Перевод"), kTextLength},
        {QStringLiteral("GIRL_OUT"), QStringLiteral("Text1(6)"), QStringLiteral("Отчисление"), kTextLength},
        {QStringLiteral("GIRL_NOTE"), QStringLiteral("Text1(7)"), QStringLiteral("Примечания"), kNoteLength},
    };
    // Runs in the same order as gradeInfixes(); moving an entry in one of them alone would put a
    // caption on another grade's field.
    static const char* const gradeCaptions[8] = {"III юн", "II юн", "I юн", "III вз",
                                                 "II вз",  "I вз",  "КМС",  "МС"};
    // A grade takes two neighbouring boxes, the even one for the award and the odd one for the
    // confirmation. For k = 2 the infix is 1UN, which gives GIRL_1UN in Text2(4) and GIRL_1UN_1 in
    // Text2(5).
    for (int k = 0; k < 8; ++k) {
        const QString infix = AthleteCard::gradeInfixes().at(k);
        const QString grade = QString::fromUtf8(gradeCaptions[k]);
        f.push_back({QStringLiteral("GIRL_") + infix, QStringLiteral("Text2(%1)").arg(2 * k),
                     QStringLiteral("Приказ о присвоении, ") + grade, kTextLength});
        f.push_back({QStringLiteral("GIRL_%1_1").arg(infix), QStringLiteral("Text2(%1)").arg(2 * k + 1),
                     QStringLiteral("Подтверждние, ") + grade, kTextLength});
    }
    // The position is the box number, so this order has to match the captions in the panel's
    // constructor. The panel also reaches GIRL_SPRAVKA_N and GIRL_STRAH_N by number, as Text4[11]
    // and Text4[12], when it deals with expiry.
    static const char* const personal[13][2] = {
        {"GIRL_ADDRESS", "Адрес"},        {"GIRL_TEL1", "Телефон"},
        {"GIRL_POLIS", "Мед. полис"},     {"GIRL_PARNAME", "Имя родителей"},
        {"GIRL_MESTO", "Место рожд-ия"},  {"GIRL_SVID", "Св-во о рожд."},
        {"GIRL_PASS", "Паспорт"},         {"GIRL_SCHOOL", "Школа (д. сад)"},
        {"GIRL_PRED", "Пред. организ-я"}, {"GIRL_STAZH", "В спорте с"},
        {"GIRL_MAIL", "E-mail"},          {"GIRL_SPRAVKA_N", "Медсправка №"},
        {"GIRL_STRAH_N", "Страховка №"}};
    for (int i = 0; i < 13; ++i)
        f.push_back({QString::fromLatin1(personal[i][0]), QStringLiteral("Text4(%1)").arg(i),
                     QString::fromUtf8(personal[i][1]), kTextLength});
    return f;
}

} // namespace

// The index in this list is the k of Text2(2k), Command7(k) and Command8(k), so reordering it
// would shift fields against their controls.
const QStringList& AthleteCard::gradeInfixes() {
    static const QStringList infixes = {QStringLiteral("3UN"), QStringLiteral("2UN"), QStringLiteral("1UN"),
                                        QStringLiteral("3VZ"), QStringLiteral("2VZ"), QStringLiteral("1VZ"),
                                        QStringLiteral("KMS"), QStringLiteral("MS")};
    return infixes;
}

const std::vector<AthleteCard::TextField>& AthleteCard::textFields() {
    static const std::vector<TextField> fields = buildTextFields();
    return fields;
}

// Searches the table from the start and returns nullptr for an unknown field. The pointer leads
// into the static table, so it stays valid and must not be deleted.
const AthleteCard::TextField* AthleteCard::textField(const QString& field) {
    for (const TextField& f : textFields())
        if (f.field == field)
            return &f;
    return nullptr;
}

const std::vector<AthleteCard::OrderKeyField>& AthleteCard::orderKeyFields() {
    static const std::vector<OrderKeyField> fields = [] {
        std::vector<OrderKeyField> f = {{QStringLiteral("Command6(0)"), QStringLiteral("GIRL_IN_ORD")},
                                        {QStringLiteral("Command6(1)"), QStringLiteral("GIRL_IN_GR_ORD")},
                                        {QStringLiteral("Command6(2)"), QStringLiteral("GIRL_TRANS_ORD")},
                                        {QStringLiteral("Command6(3)"), QStringLiteral("GIRL_OUT_ORD")}};
        // For k = 0 this pairs Command7(0) with GIRL_3UN_ORD and Command8(0) with GIRL_3UN_1_ORD,
        // the keys of the orders shown in Text2(0) and Text2(1).
        for (int k = 0; k < 8; ++k) {
            const QString infix = gradeInfixes().at(k);
            f.push_back({QStringLiteral("Command7(%1)").arg(k), QStringLiteral("GIRL_%1_ORD").arg(infix)});
            f.push_back({QStringLiteral("Command8(%1)").arg(k), QStringLiteral("GIRL_%1_1_ORD").arg(infix)});
        }
        return f;
    }();
    return fields;
}

std::optional<AthleteCard> AthleteCard::load(const db::Database& database, std::int64_t id) {
    const auto row =
        database.queryOne(QStringLiteral("SELECT * FROM GIRLS WHERE ID = ?"), {static_cast<long long>(id)});
    if (!row)
        return std::nullopt;
    const db::Record& r = *row;
    AthleteCard card;
    card.id = r["ID"].toInt();
    card.key = r.text(QStringLiteral("GIRL_KEY"));
    card.exist = r["GIRL_EXIST"].toBool();
    for (const TextField& f : textFields())
        card.texts.insert(f.field, r.text(f.field));
    // A value that gives no date but holds more than blanks is kept as text under its field name.
    // A missing or blank value leaves no entry, and that difference decides whether the panel may
    // offer a default grade validity.
    const auto date = [&](const char* field, std::optional<QDate>& into) {
        const db::Value& v = r[field];
        into = storedDate(v);
        if (!into && !v.toString().trimmed().isEmpty())
            card.unreadableDates.insert(QString::fromLatin1(field), v.toString());
    };
    date("GIRL_DOB", card.dob);
    date("GIRL_GDADE_DATE", card.gradeDate);
    date("GIRL_SPRAVKA_DATE", card.certificateDate);
    date("GIRL_STRAH_DATE", card.insuranceDate);
    for (const OrderKeyField& k : orderKeyFields())
        card.orderKeys.insert(k.control, r.text(k.field));
    card.personalFilePath = r.text(QStringLiteral("GIRL_DELO_P"));
    card.contractPath = r.text(QStringLiteral("GIRL_CONTRACT_P"));
    card.photo = r["GIRL_PHOTO"].toBlob();
    return card;
}

// Every entry of textFields is written, changed or not, so edits must carry the complete set of
// texts. The key, the order keys and the two file paths are not part of this statement.
void AthleteCard::save(const db::Database& database, std::int64_t id, const Edits& edits) {
    QStringList sets;
    std::vector<db::Value> values;
    // Adds the column and its value together, which keeps the question marks and the bound values
    // in the same order.
    const auto set = [&](const QString& field, db::Value value) {
        sets << field + QStringLiteral(" = ?");
        values.push_back(std::move(value));
    };
    for (const TextField& f : textFields())
        set(f.field, edits.texts.value(f.field)); // an empty box is "", never NULL
    // A date left out of the statement keeps its stored value, so a card showing an unreadable
    // date does not overwrite the original text.
    if (edits.dob)
        set(QStringLiteral("GIRL_DOB"), core::DateText::storedValue(*edits.dob));
    if (edits.gradeDate)
        set(QStringLiteral("GIRL_GDADE_DATE"), core::DateText::storedValue(*edits.gradeDate));
    // The number tested is the one being saved, not the stored one. Emptying the number box
    // therefore stores "" as the number and leaves the old date in the row.
    if (edits.certificateDate && !edits.texts.value(QStringLiteral("GIRL_SPRAVKA_N")).isEmpty())
        set(QStringLiteral("GIRL_SPRAVKA_DATE"), core::DateText::storedValue(*edits.certificateDate));
    if (edits.insuranceDate && !edits.texts.value(QStringLiteral("GIRL_STRAH_N")).isEmpty())
        set(QStringLiteral("GIRL_STRAH_DATE"), core::DateText::storedValue(*edits.insuranceDate));
    if (edits.photo)
        set(QStringLiteral("GIRL_PHOTO"), *edits.photo);
    // The id belongs to the last question mark, in the WHERE clause, so it has to be added after
    // the SET values.
    values.push_back(static_cast<long long>(id));
    // Field names come from the table above, never from the user.
    database.exec(QStringLiteral("UPDATE GIRLS SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", "))),
                  values);
}

} // namespace athletes
