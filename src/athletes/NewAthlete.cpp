/*
 * Checks a newly typed athlete and writes it as one GIRLS row. A single static table of text boxes
 * drives both the length checks in fault and the columns written by save, with the typed texts
 * looked up by GIRLS field name. save runs neither fault nor isDuplicate, so the caller has to
 * consult them before it. hasGrade links the two sides: a grade date that fault leaves unchecked
 * is one that save does not store.
 */
#include "athletes/NewAthlete.h"

#include "athletes/AthleteCard.h"
#include "athletes/AthleteKey.h"
#include "athletes/CardValidation.h"
#include "athletes/GradeValidity.h"
#include "core/DateText.h"

namespace athletes {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The order of the rows is the order in which fault looks at the texts; Text2(10), the
// note, therefore comes after Text2(15).
const std::vector<NewAthlete::TextField>& NewAthlete::textFields() {
    static const std::vector<TextField> fields = [] {
        static const char* const table[16][3] = {{"Text2(0)", "GIRL_ADDRESS", "Домашний адрес"},
                                                 {"Text2(1)", "GIRL_TEL1", "Телефон"},
                                                 {"Text2(2)", "GIRL_PARNAME", "Имя родителей"},
                                                 {"Text2(3)", "GIRL_MESTO", "Место рождения"},
                                                 {"Text2(4)", "GIRL_SVID", "Свид-во о рождении"},
                                                 {"Text2(5)", "GIRL_PASS", "Паспорт"},
                                                 {"Text2(6)", "GIRL_SCHOOL", "Школа (д/сад)"},
                                                 {"Text2(7)", "GIRL_PRED", "Пред. организация"},
                                                 {"Text2(8)", "GIRL_STAZH", "В спорте с"},
                                                 {"Text2(9)", "GIRL_POLIS", "Мед. полис"},
                                                 {"Text2(11)", "GIRL_MAIL", "E-mail"},
                                                 {"Text2(12)", "GIRL_CONTRACT", "Договор №"},
                                                 {"Text2(13)", "GIRL_DELO_N", "Личное дело №"},
                                                 {"Text2(14)", "GIRL_SPRAVKA_N", "Мед. справка №"},
                                                 {"Text2(15)", "GIRL_STRAH_N", "Мед. страховка №"},
                                                 {"Text2(10)", "GIRL_NOTE", "Примечание"}};
        std::vector<TextField> f;
        // The captions are Cyrillic and need UTF-8 decoding; control and field names are plain
        // ASCII, for which Latin-1 is enough.
        for (const auto& row : table)
            f.push_back(
                {QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromUtf8(row[2])});
        return f;
    }();
    return fields;
}

bool NewAthlete::hasGrade() const {
    return !grade.isEmpty() && grade != QStringLiteral("б/р");
}

// Reports the first fault only: each later check runs just while f is still empty, so the name
// comes first, then the texts, then the dates. A field added to the table must also be known to
// AthleteCard::textField, because its result is dereferenced at once for the length limit.
QString NewAthlete::fault() const {
    QString f = CardValidation::checkText(QStringLiteral("ФИО"), name,
                                          AthleteCard::textField(QStringLiteral("GIRL_NAME"))->maxLength);
    for (const TextField& t : textFields()) {
        if (!f.isEmpty())
            return f;
        f = CardValidation::checkText(t.caption, texts.value(t.field),
                                      AthleteCard::textField(t.field)->maxLength);
    }
    if (f.isEmpty())
        f = CardValidation::checkDate(QStringLiteral("Дата рождения"), dob);
    // Without a grade the date is ignored here, as save replaces it anyway. With one, the check
    // gets its own bounds, reaching up to the no-limit date that the card uses for grades that do
    // not expire.
    if (f.isEmpty() && hasGrade())
        f = CardValidation::checkDate(QStringLiteral("Разряд действует до"), gradeDate,
                                      CardValidation::earliestDate(), GradeValidity::noLimit());
    if (f.isEmpty())
        f = CardValidation::checkDate(QStringLiteral("Мед. справка действует до"), certificateDate);
    if (f.isEmpty())
        f = CardValidation::checkDate(QStringLiteral("Мед. страховка действует до"), insuranceDate);
    return f;
}

// The query narrows by section and name; the birth date is compared here as a QDate, after
// fromStored has converted it, so the match does not depend on how the date is written in the
// column. Several namesakes may come back, and one with the same date is enough.
bool NewAthlete::isDuplicate(const db::Database& database, const QString& sectionKey) const {
    const auto rows = database.query(
        QStringLiteral("SELECT GIRL_DOB FROM GIRLS WHERE GIRL_SECTION = ? AND GIRL_NAME = ? COLLATE CI"),
        {sectionKey, name});
    for (const db::Record& r : rows)
        if (core::DateText::fromStored(r.at(0)) == dob)
            return true;
    return false;
}

QString NewAthlete::duplicateMessage(const QString& sectionName) const {
    return QStringLiteral("Спортспен \"") + name + QStringLiteral("\", д/р: ") +
           core::DateText::toDisplay(dob) + QStringLiteral(" уже есть в секции  \"") + sectionName +
           QStringLiteral("\"!");
}

// Builds two parallel lists, column names and values, then inserts them together. The new row
// starts with GIRL_EXIST false, that is, inactive.
std::int64_t NewAthlete::save(const db::Database& database, const QString& sectionKey) const {
    QStringList fields = {QStringLiteral("GIRL_SECTION"),    QStringLiteral("GIRL_EXIST"),
                          QStringLiteral("GIRL_NAME"),       QStringLiteral("GIRL_DOB"),
                          QStringLiteral("GIRL_GROUP"),      QStringLiteral("GIRL_COACH"),
                          QStringLiteral("GIRL_BASE"),       QStringLiteral("GIRL_GRADE"),
                          QStringLiteral("GIRL_GDADE_DATE"), QStringLiteral("GIRL_SPRAVKA_DATE"),
                          QStringLiteral("GIRL_STRAH_DATE")};
    // No grade, nothing to expire: the card's no-limit date, so that the
    // grade filter and the red marks pass it by.
    const QDate gradeValid = hasGrade() ? gradeDate : GradeValidity::noLimit();
    // Values pair with the names in fields by position, so an entry added, removed or moved in one
    // list needs the same change in the other.
    std::vector<db::Value> values = {sectionKey,
                                     false,
                                     name,
                                     core::DateText::storedValue(dob),
                                     group,
                                     coach,
                                     base,
                                     grade,
                                     core::DateText::storedValue(gradeValid),
                                     core::DateText::storedValue(certificateDate),
                                     core::DateText::storedValue(insuranceDate)};
    // A field absent from texts yields an empty string, so all sixteen text columns are written
    // even when nothing was typed.
    for (const TextField& t : textFields()) {
        fields << t.field;
        values.emplace_back(texts.value(t.field));
    }
    // The key can be assigned only after the insert has returned the row's ID. The commit stands
    // last, so an exception from either step leaves the function before it is reached.
    db::Transaction tx(database);
    const std::int64_t id = database.insert(QStringLiteral("GIRLS"), fields, values);
    AthleteKey::assign(database, id);
    tx.commit();
    return id;
}

} // namespace athletes
