/*
 * Maps a year of monthly texts to and from a single wide DIARY_FF row. The column names are
 * generated month by month, with the values of a month in enum order, and both loading and saving
 * rely on that one sequence to match columns to values. Saving looks for the row first and then
 * updates or inserts it within one transaction.
 */
#include "diary/PhysicalForm.h"

#include "diary/DiaryNumber.h"

#include <QStringList>

namespace diary {

namespace {
// Indexed by PhysicalForm::Value, so the order here must follow the enum.
const char* const kPrefixes[PhysicalForm::ValueCount] = {"DIARY_FF_HEIGHT_", "DIARY_FF_WEIGHT_",
                                                         "DIARY_FF_OFP_", "DIARY_FF_NOTE_"};

QStringList monthFields() {
    QStringList fields;
    for (int m = 0; m < PhysicalForm::kMonths; ++m)
        for (int v = 0; v < PhysicalForm::ValueCount; ++v)
            fields << PhysicalForm::field(static_cast<PhysicalForm::Value>(v), m);
    return fields;
}
} // namespace

QString PhysicalForm::field(Value value, int month) {
    return QString::fromLatin1(kPrefixes[value]) + QString::number(month);
}

std::optional<PhysicalForm::Year> PhysicalForm::load(const db::Database& database, const QString& girlKey,
                                                     const QString& year) {
    const auto row = database.queryOne(
        QStringLiteral("SELECT %1 FROM DIARY_FF WHERE DIARY_FF_GIRL = ? AND DIARY_FF_YEAR = ? ORDER BY ID")
            .arg(monthFields().join(QStringLiteral(", "))),
        {girlKey, year});
    if (!row)
        return std::nullopt;
    Year out;
    // The row is flat, in the order of monthFields(): the norms (2) of March (month 2) are at 2 *
    // 4 + 2 = 10.
    for (int m = 0; m < kMonths; ++m)
        for (int v = 0; v < ValueCount; ++v)
            out[static_cast<size_t>(m)][static_cast<size_t>(v)] = row->at(m * ValueCount + v).toString();
    return out;
}

void PhysicalForm::save(const db::Database& database, const QString& girlKey, const QString& year,
                        const Year& values) {
    std::vector<db::Value> params;
    params.reserve(kMonths * ValueCount + 2);
    // The same month-then-value order as monthFields(), since the placeholders are bound by
    // position.
    for (const Month& month : values)
        for (const QString& text : month)
            params.emplace_back(text);
    db::Transaction transaction(database);
    const db::Value id = database.scalar(
        QStringLiteral(
            "SELECT ID FROM DIARY_FF WHERE DIARY_FF_GIRL = ? AND DIARY_FF_YEAR = ? ORDER BY ID LIMIT 1"),
        {girlKey, year});
    if (id.isNull()) {
        QStringList fields{QStringLiteral("DIARY_FF_GIRL"), QStringLiteral("DIARY_FF_YEAR")};
        fields << monthFields();
        // Athlete and year go in front because their two columns lead the field list.
        params.insert(params.begin(), {db::Value(girlKey), db::Value(year)});
        database.insert(QStringLiteral("DIARY_FF"), fields, params);
    } else {
        QStringList sets;
        for (const QString& f : monthFields())
            sets << f + QStringLiteral(" = ?");
        // The id is bound last, to the placeholder in the WHERE clause that follows the 48
        // assignments.
        params.push_back(id);
        database.exec(
            QStringLiteral("UPDATE DIARY_FF SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", "))),
            params);
    }
    transaction.commit();
}

double PhysicalForm::chartValue(const QString& text) {
    return DiaryNumber::value(text).value_or(0);
}

} // namespace diary
