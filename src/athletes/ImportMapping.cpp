/*
 * Holds a column index and a switch for each importable field and converts them to and from two
 * dotted settings texts. Column indexes count from 0 in the arrays and the settings, but
 * sheetColumn gives them from 1, with 0 for a field that is not loaded. Code that reads the sheet
 * goes through sheetColumn, so the switch and the missing column are handled in one place.
 */
#include "athletes/ImportMapping.h"

#include "platform/system/SettingsStore.h"

namespace athletes {

// The position in this list is the field number. The settings texts store their values by that
// position, and the import addresses name, birth date, group, coach and base as 0 to 4, so a
// changed order would shift saved mappings and break those uses.
const std::array<ImportMapping::Field, ImportMapping::kFields>& ImportMapping::fields() {
    static const std::array<Field, kFields> list = {{
        {"Ф.И.О*", "Фамилия Имя Отчество", "GIRL_NAME"},
        {"Д/рожд. (дд.мм.гггг)*", "Дата рождения", "GIRL_DOB"},
        {"Группа**", "Группа", "GIRL_GROUP"},
        {"Тренер**", "Тренер", "GIRL_COACH"},
        {"Тренировочная база", "База", "GIRL_BASE"},
        {"Домашний адрес", "Дом. адрес", "GIRL_ADDRESS"},
        {"Телефон", "Телефон", "GIRL_TEL1"},
        {"E-mail", "E-mail", "GIRL_MAIL"},
        {"Имя родителей", "Имя родителей", "GIRL_PARNAME"},
        {"Место рождения", "Место рождения", "GIRL_MESTO"},
        {"Свид-во о рождении", "Свид-во о рожд.", "GIRL_SVID"},
        {"Паспорт", "Паспорт", "GIRL_PASS"},
        {"Школа (д/сад)", "Школа (д/сад)", "GIRL_SCHOOL"},
        {"Пред. организация", "Пред. орг-я", "GIRL_PRED"},
        {"В спорте с", "В спорте с", "GIRL_STAZH"},
        {"Мед. полис", "Мед. полис", "GIRL_POLIS"},
        {"Договор №", "Договор №", "GIRL_CONTRACT"},
        {"Личное дело №", "Личное дело №", "GIRL_DELO_N"},
        {"Примечание", "Примечание", "GIRL_NOTE"},
    }};
    return list;
}

QString ImportMapping::columnEntry(int index) {
    if (index < 0 || index >= kColumns)
        return {};
    // Index 0 gives "1 (A)" and index 25 gives "26 (Z)".
    return QStringLiteral("%1 (%2)").arg(index + 1).arg(QChar(u'A' + index));
}

QStringList ImportMapping::columnEntries() {
    QStringList out;
    for (int i = 0; i < kColumns; ++i)
        out << columnEntry(i);
    return out;
}

ImportMapping ImportMapping::defaults() {
    ImportMapping m;
    for (int i = 0; i < kFields; ++i) {
        m.column[static_cast<size_t>(i)] = i;
        m.used[static_cast<size_t>(i)] = true;
    }
    return m;
}

ImportMapping ImportMapping::fromSettings(const QString& colString, const QString& chString) {
    const QStringList cols = colString.split(u'.');
    const QStringList checks = chString.split(u'.');
    // Extra pieces are accepted because a saved text ends in a dot and so splits into 20 pieces,
    // the last one empty.
    if (cols.size() < kFields || checks.size() < kFields)
        return defaults();
    ImportMapping m;
    for (int i = 0; i < kFields; ++i) {
        const int c = cols[i].trimmed().toInt();
        // An index of 26 or -3 becomes -1; the field may stay switched on, but sheetColumn then
        // reports 0.
        m.column[static_cast<size_t>(i)] = c >= 0 && c < kColumns ? c : -1;
        m.used[static_cast<size_t>(i)] = i < 2 || checks[i].trimmed().toInt() != 0;
    }
    return m;
}

QString ImportMapping::colString() const {
    QString out;
    // The default mapping gives "0.1.2." and so on up to "18.", with a dot after the last number
    // too.
    for (int c : column)
        out += QString::number(c) + u'.';
    return out;
}

QString ImportMapping::chString() const {
    QString out;
    for (bool u : used)
        out += (u ? QStringLiteral("1") : QStringLiteral("0")) + u'.';
    return out;
}

ImportMapping ImportMapping::load() {
    const sys::SettingsStore store;
    const ImportMapping d = defaults();
    // The fallback texts lose their final dot and split into exactly 19 pieces, enough to pass the
    // count check in fromSettings.
    return fromSettings(
        store.value(QStringLiteral("Settings"), QStringLiteral("ColString"), d.colString().chopped(1)),
        store.value(QStringLiteral("Settings"), QStringLiteral("ChString"), d.chString().chopped(1)));
}

void ImportMapping::save() const {
    sys::SettingsStore().setValues(QStringLiteral("Settings"), {{QStringLiteral("ColString"), colString()},
                                                                {QStringLiteral("ChString"), chString()}});
}

int ImportMapping::sheetColumn(int field) const {
    if (field < 0 || field >= kFields || !used[static_cast<size_t>(field)])
        return 0;
    const int c = column[static_cast<size_t>(field)];
    return c >= 0 ? c + 1 : 0;
}

std::optional<QString> ImportMapping::repeatedColumn() const {
    for (int i = 0; i < kFields; ++i) {
        // Fields that are not loaded all give 0 and must not count as sharing a column. If fields
        // 2 and 5 both use sheet column 4, the result is "4 (D)".
        const int c = sheetColumn(i);
        if (c == 0)
            continue;
        for (int j = i + 1; j < kFields; ++j)
            if (sheetColumn(j) == c)
                return columnEntry(c - 1);
    }
    return std::nullopt;
}

} // namespace athletes
