/*
 * Checks an import request and then writes the valid preview rows to the athlete table in one
 * transaction, adding unknown groups, coaches and bases to their reference books on the way. The
 * checks come first and end the call before the database is touched. Known athletes, keys and
 * reference names are read into sets once, and the sets grow with each inserted row, so repeats
 * within the same sheet are noticed as well. Names are compared in their folded form but stored as
 * they were typed.
 */
#include "athletes/ImportRules.h"

#include "core/DateText.h"
#include "platform/ui/Prompt.h"

#include <QSet>

#include <algorithm>

namespace athletes {
namespace {

bool refuse(const QString& text) {
    ui::prompt().msgBox(text, ui::Buttons::Ok, ui::Icon::Warning);
    return true;
}

// Identity for the duplicate check: folded name, a separating control character, stored date.
// Stored athletes and new rows both go through here, so their keys are built alike.
QString athleteKey(const QString& name, const QDate& dob) {
    return ImportRules::fold(name) + QChar(0x1F) + core::DateText::toStored(dob);
}

// A reference book: the names it holds (folded) and how to add one.
class ReferenceBook {
public:
    // The select must give the name in its first column, the insert takes name and owner, and
    // setIndex takes the index and then the row ID. Both statements are prepared once and reused
    // for each name.
    ReferenceBook(const db::Database& database, const QString& select, const std::vector<db::Value>& params,
                  const QString& insert, const QString& setIndex)
        : m_db(database), m_insert(database.prepare(insert)), m_setIndex(database.prepare(setIndex)) {
        for (const db::Record& r : database.query(select, params))
            m_names.insert(ImportRules::fold(r.at(0).toString()));
    }
    // Adds the name unless the book holds it in any letter case.
    void ensure(const QString& name, const QString& owner) {
        // An empty name means the athlete has no such entry, so nothing is added to the book.
        if (name.isEmpty() || m_names.contains(ImportRules::fold(name)))
            return;
        m_insert.reset();
        m_insert.bindAll({name, owner}).exec();
        // Read directly after the insert, before another insert can replace it.
        const std::int64_t id = m_db.lastInsertId();
        m_setIndex.reset();
        // The ID is bound twice because the new row's index is set to its own ID: row 12 gets
        // index 12.
        m_setIndex.bindAll({id, id}).exec();
        // Without this, the next athlete with the same group or coach would add the name again.
        m_names.insert(ImportRules::fold(name));
    }

private:
    // Only a reference is kept, so the database object must outlive the book.
    const db::Database& m_db;
    db::Statement m_insert;
    db::Statement m_setIndex;
    QSet<QString> m_names;
};

} // namespace

// Upper-cases one code point at a time, so "Иванова" and "ИВАНОВА" become equal. One character in
// gives one character out: "ß" stays as it is, where QString::toUpper would make two letters of
// it.
QString ImportRules::fold(const QString& name) {
    QString out;
    out.reserve(name.size());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = name[i];
        // A surrogate pair is one character and must be converted as a whole; the extra step of i
        // skips its second half. An unpaired half goes through the last branch unchanged.
        if (c.isHighSurrogate() && i + 1 < n && name[i + 1].isLowSurrogate()) {
            const char32_t f = QChar::toUpper(QChar::surrogateToUcs4(c, name[i + 1]));
            out += QString::fromUcs4(&f, 1);
            ++i;
        } else if (c.unicode() < 0x80) {
            out += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
        } else {
            out += QChar(static_cast<char16_t>(QChar::toUpper(char32_t(c.unicode()))));
        }
    }
    return out;
}

ImportRules::Result ImportRules::PutInBase(const db::Database& database, const Target& target,
                                           const QString& workbookPath, const ImportMapping& mapping,
                                           const ImportPreview& preview) {
    Result result;
    if (workbookPath.isEmpty()) {
        refuse(QStringLiteral("Выберите файл Excel для загрузки!"));
        result.focusChooseButton = true;
        return result;
    }
    if (preview.rows.empty()) {
        refuse(QStringLiteral("В окне предварительного просмотра записи отсутствуют. ") +
               QStringLiteral("Проверьте номера строк и колонок !"));
        return result;
    }
    if (const auto column = mapping.repeatedColumn()) {
        refuse(QStringLiteral("Номера колонок повторяются!") + QStringLiteral(" (") + *column + u')');
        return result;
    }
    // One valid row is enough to go on; the invalid ones are passed over in the loop below.
    if (std::none_of(preview.rows.begin(), preview.rows.end(), [](const auto& r) { return r.valid; })) {
        refuse(QStringLiteral("В окне предварительного просмотра отсутствуют записи для загрузки. ") +
               QStringLiteral("Проверьте формат даты рождения! (дд.мм.гггг)"));
        return result;
    }

    try {
        db::Transaction tx(database);
        // Holds this section's athletes only, so the same person in another section is no
        // duplicate.
        QSet<QString> present;
        for (const db::Record& r :
             database.query(QStringLiteral("SELECT GIRL_NAME, GIRL_DOB FROM GIRLS WHERE GIRL_SECTION = ?"),
                            {target.sectionKey}))
            present.insert(athleteKey(r.at(0).toString(), core::DateText::fromStored(r.at(1))));
        // Keys are collected across all sections, because keyFor must avoid every key in the
        // table.
        QSet<QString> keys;
        for (const db::Record& r : database.query(QStringLiteral("SELECT GIRL_KEY FROM GIRLS")))
            keys.insert(r.at(0).toString());

        ReferenceBook groups(
            database, QStringLiteral("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ?"),
            {target.sectionKey},
            QStringLiteral("INSERT INTO GROUP_SET (GROUP_SET_NAME, GROUP_SECTION) VALUES (?, ?)"),
            QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_INDEX = ? WHERE GROUP_SET_ID = ?"));
        ReferenceBook coaches(
            database, QStringLiteral("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ?"),
            {target.sectionKey},
            QStringLiteral("INSERT INTO COACH_SET (COACH_SET_NAME, COACH_SECTION) VALUES (?, ?)"),
            QStringLiteral("UPDATE COACH_SET SET COACH_SET_INDEX = ? WHERE COACH_SET_ID = ?"));
        // Bases are not divided by section, so the whole book is read; a new base is stored with
        // the club as its owner.
        ReferenceBook bases(database, QStringLiteral("SELECT BASE_SET_NAME FROM BASE_SET"), {},
                            QStringLiteral("INSERT INTO BASE_SET (BASE_SET_NAME, BASE_CLUB) VALUES (?, ?)"),
                            QStringLiteral("UPDATE BASE_SET SET BASE_SET_INDEX = ? WHERE BASE_SET_ID = ?"));

        // The order of these columns must match the values built for each row: section, name,
        // birth date, fields 2 to 18, then the active mark and the key, 22 in all.
        QStringList fields{QStringLiteral("GIRL_SECTION"), QStringLiteral("GIRL_NAME"),
                           QStringLiteral("GIRL_DOB")};
        for (int f = 2; f < ImportMapping::kFields; ++f)
            fields << QLatin1String(ImportMapping::fields()[static_cast<size_t>(f)].girlField);
        fields << QStringLiteral("GIRL_EXIST") << QStringLiteral("GIRL_KEY");
        QStringList marks;
        for (qsizetype i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        db::Statement insert = database.prepare(
            QStringLiteral("INSERT INTO GIRLS (%1) VALUES (%2)").arg(fields.join(u','), marks.join(u',')));
        db::Statement setKey = database.prepare(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"));

        // The athlete key is the new row's ID as text, "0" put in front while
        // another athlete holds it. The ID the engine gives next is known
        // (autonumbers never go back), so the key is written with the row;
        // should the engine give another ID, the key is corrected at once.
        const auto keyFor = [&keys](std::int64_t id) {
            // If "57" is taken, ID 57 becomes "057", and if that is taken too, "0057".
            QString key = QString::number(id);
            while (keys.contains(key))
                key.prepend(u'0');
            return key;
        };
        // The larger of the two is used because MAX(ID) falls behind once the newest athlete is
        // deleted: with a sequence of 120 and a highest ID of 117, the next ID is 121.
        std::int64_t nextId =
            qMax(database.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'GIRLS'"))
                     .toInt(),
                 database.scalar(QStringLiteral("SELECT MAX(ID) FROM GIRLS")).toInt()) +
            1;

        for (const ImportPreview::Row& row : preview.rows) {
            if (!row.valid)
                continue;
            const QString name = row.texts[0].trimmed();
            const QString key = athleteKey(name, row.birthDate);
            if (present.contains(key)) {
                const QString question = QStringLiteral("Спортспен \"") + name + QStringLiteral("\", д/р: ") +
                                         core::DateText::toDisplay(row.birthDate) +
                                         QStringLiteral(" уже есть в секции ") + u' ' + u'"' +
                                         target.sectionName + u'"' + QStringLiteral(". Остановить загрузку?");
                // Yes ends the loop but not the import: the rows inserted so far are still
                // committed and counted. Otherwise only this athlete is skipped.
                if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
                    break;
                continue;
            }
            const QString group = row.texts[2].trimmed();
            const QString coach = row.texts[3].trimmed();
            const QString base = row.texts[4].trimmed();
            // The books compare without regard to case, so a group first met as "Юниоры" is not
            // added again as "ЮНИОРЫ", while the athlete's row keeps its own spelling.
            groups.ensure(group, target.sectionKey);
            coaches.ensure(coach, target.sectionKey);
            bases.ensure(base, target.clubKey);

            QString girlKey = keyFor(nextId);
            std::vector<db::Value> values{
                target.sectionKey, name, core::DateText::storedValue(row.birthDate), group, coach, base};
            for (int f = 5; f < ImportMapping::kFields; ++f)
                values.emplace_back(row.texts[static_cast<size_t>(f)]);
            values.emplace_back(target.active);
            values.emplace_back(girlKey);
            insert.reset();
            insert.bindAll(values).exec();
            const std::int64_t id = database.lastInsertId();
            if (id != nextId) {
                girlKey = keyFor(id);
                setKey.reset();
                setKey.bindAll({girlKey, id}).exec();
            }
            // Continues from the ID really given, so one unexpected ID does not put the following
            // rows out of step.
            nextId = id + 1;
            // Both sets must learn of the new row: the first keeps later keys distinct, the second
            // makes a repeat further down the sheet raise the question above.
            keys.insert(girlKey);
            present.insert(key);
            ++result.loaded;
        }
        // Reached after the last row and also after the user stopped the import.
        tx.commit();
    } catch (const db::Error& e) {
        // The transaction object is already destroyed when this message opens, since leaving the
        // try block ends its life.
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
        result.outcome = Outcome::Failed;
        // Rows counted before the error were not committed, so the count goes back to zero.
        result.loaded = 0;
        return result;
    }
    // The count may be 0 when all valid rows were skipped as duplicates; the outcome is still
    // Loaded.
    ui::prompt().msgBox(QStringLiteral("Загрузка завершена. Загружено спортсменов: ") +
                            QString::number(result.loaded),
                        ui::Buttons::Ok, ui::Icon::Information);
    result.outcome = Outcome::Loaded;
    return result;
}

} // namespace athletes
