/*
 * Keeps the element tables of SYM_SET and the rules that tie other rows to them. A table has two
 * keys: SYM_SET_ID, by which its own row is edited, and SYM_SET_INDEX, the number that SYMBOLES
 * and DIARY_SYM rows carry. add chooses that number and remove deletes by it, both in a
 * transaction. The sections showing a table are stored as one text with "#" around the keys, built
 * by sectionsText and taken apart by sectionKeys, on which the section filter rests.
 */
#include "diary/elements/ElementTables.h"

#include "platform/db/TextRules.h"

#include <algorithm>

namespace elements {
namespace {

ElementTables::Table tableOf(const db::Record& r) {
    return {r["SYM_SET_ID"].toInt(), r["SYM_SET_NAME"].toString(), r["SYM_SET_INDEX"].toInt(),
            r["SYM_SET_DISCR"].toString()};
}

const QString kFields = QStringLiteral("SYM_SET_ID, SYM_SET_NAME, SYM_SET_INDEX, SYM_SET_DISCR");

} // namespace

// Keys A and B give "#A#B#"; no keys give a lone "#". A key must not contain "#" itself, since
// sectionKeys would split it.
QString ElementTables::sectionsText(const QStringList& keys) {
    QString text = QStringLiteral("#");
    for (const QString& key : keys)
        text += key + u'#';
    return text;
}

QStringList ElementTables::sectionKeys(const db::Value& stored) {
    if (stored.isNull())
        return {};
    // "#A#B#" splits into four pieces, empty, A, B and empty, and the middle two are returned; a
    // lone "#" gives two pieces and so no keys.
    const QStringList pieces = stored.toString().split(u'#');
    // The first and the last piece stand outside the list.
    return pieces.size() < 3 ? QStringList() : pieces.mid(1, pieces.size() - 2);
}

// Comparing whole keys keeps section "1" from matching a stored "#12#", as a substring search for
// the key would.
bool ElementTables::shownInSection(const db::Value& stored, const QString& sectionKey) {
    return sectionKeys(stored).contains(sectionKey, Qt::CaseSensitive);
}

std::vector<ElementTables::Table> ElementTables::all() const {
    std::vector<Table> out;
    for (const db::Record& r : m_db.query(QStringLiteral("SELECT ") + kFields +
                                          QStringLiteral(" FROM SYM_SET ORDER BY SYM_SET_ID")))
        if (!r["SYM_SET_NAME"].toString().isEmpty())
            out.push_back(tableOf(r));
    return out;
}

std::vector<ElementTables::Table> ElementTables::shownIn(const QString& sectionKey) const {
    std::vector<Table> out;
    // SYM_SET_ID settles the order of tables that hold the same number.
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT ") + kFields +
                    QStringLiteral(", SYM_SET_SECTIONS FROM SYM_SET ORDER BY SYM_SET_INDEX, SYM_SET_ID")))
        if (shownInSection(r["SYM_SET_SECTIONS"], sectionKey) && !r["SYM_SET_NAME"].toString().isEmpty())
            out.push_back(tableOf(r));
    return out;
}

std::vector<ElementTables::Section> ElementTables::sections() const {
    std::vector<Section> out;
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT SECTION_NAME, SECTION_KEY FROM SECTIONS ORDER BY SECTION_ID")))
        if (!r["SECTION_NAME"].toString().isEmpty())
            out.push_back({r["SECTION_NAME"].toString(), r["SECTION_KEY"].toString()});
    return out;
}

std::optional<ElementTables::Card> ElementTables::card(std::int64_t id) const {
    const auto r = m_db.queryOne(
        QStringLiteral("SELECT SYM_SET_DISCR, SYM_SET_SECTIONS FROM SYM_SET WHERE SYM_SET_ID = ?"),
        {static_cast<long long>(id)});
    if (!r)
        return std::nullopt;
    Card c;
    // The null check keeps a description never saved apart from one saved as empty text.
    if (!(*r)["SYM_SET_DISCR"].isNull())
        c.description = (*r)["SYM_SET_DISCR"].toString();
    c.sections = sectionKeys((*r)["SYM_SET_SECTIONS"]);
    return c;
}

void ElementTables::saveDescription(std::int64_t id, const QString& text) const {
    m_db.exec(QStringLiteral("UPDATE SYM_SET SET SYM_SET_DISCR = ? WHERE SYM_SET_ID = ?"),
              {text, static_cast<long long>(id)});
}

void ElementTables::saveSections(std::int64_t id, const QStringList& keys) const {
    m_db.exec(QStringLiteral("UPDATE SYM_SET SET SYM_SET_SECTIONS = ? WHERE SYM_SET_ID = ?"),
              {sectionsText(keys), static_cast<long long>(id)});
}

// The insert comes first because the number is derived from the new row's ID. The result is that
// ID, which differs from the table's number when the ID was already in use as a number.
std::int64_t ElementTables::add(const QString& name, const QString& clubKey) const {
    db::Transaction tx(m_db);
    const std::int64_t id =
        m_db.insert(QStringLiteral("SYM_SET"),
                    {QStringLiteral("SYM_SET_NAME"), QStringLiteral("SYM_SET_CLUB")}, {name, clubKey});
    // A file carried over from elsewhere may hold rows whose numbers are not
    // IDs of this file; the new table must not inherit them.
    const db::Value held =
        m_db.scalar(QStringLiteral("SELECT 1 FROM SYM_SET WHERE SYM_SET_INDEX = ?1 AND SYM_SET_ID <> ?1 "
                                   "UNION ALL SELECT 1 FROM SYMBOLES WHERE SYMBOLES_TAB = ?1 "
                                   "UNION ALL SELECT 1 FROM DIARY_SYM WHERE DIARY_SYM_TYPE = ?1 LIMIT 1"),
                    {static_cast<long long>(id)});
    std::int64_t number = id;
    // With ID 7 already used as a number and highest numbers 5, 12 and 9 in the three tables, the
    // new number is 13.
    if (!held.isNull())
        number =
            std::max({id, m_db.scalar(QStringLiteral("SELECT MAX(SYM_SET_INDEX) FROM SYM_SET")).toInt(),
                      m_db.scalar(QStringLiteral("SELECT MAX(SYMBOLES_TAB) FROM SYMBOLES")).toInt(),
                      m_db.scalar(QStringLiteral("SELECT MAX(DIARY_SYM_TYPE) FROM DIARY_SYM")).toInt()}) +
            1;
    m_db.exec(QStringLiteral("UPDATE SYM_SET SET SYM_SET_INDEX = ? WHERE SYM_SET_ID = ?"),
              {static_cast<long long>(number), static_cast<long long>(id)});
    tx.commit();
    return id;
}

void ElementTables::rename(std::int64_t id, const QString& name) const {
    m_db.exec(QStringLiteral("UPDATE SYM_SET SET SYM_SET_NAME = ? WHERE SYM_SET_ID = ?"),
              {name, static_cast<long long>(id)});
}

bool ElementTables::inSeveralSections(std::int64_t id) const {
    const auto r = m_db.queryOne(QStringLiteral("SELECT SYM_SET_SECTIONS FROM SYM_SET WHERE SYM_SET_ID = ?"),
                                 {static_cast<long long>(id)});
    if (!r || r->at(0).isNull())
        return false;
    // "#A#" splits into three pieces and "#A#B#" into four, so more than three means at least two
    // keys.
    return r->at(0).toString().split(u'#').size() > 3;
}

// Takes the table's number, not its ID, as SYMBOLES_TAB is matched against numbers.
int ElementTables::elementCount(std::int64_t number) const {
    return static_cast<int>(
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYMBOLES WHERE SYMBOLES_TAB = ?"),
                    {static_cast<long long>(number)})
            .toInt());
}

void ElementTables::remove(std::int64_t id) const {
    db::Transaction tx(m_db);
    // The number must be read before the row is deleted, and the sharing count must run after the
    // delete, so that it sees only other tables.
    const db::Value number =
        m_db.scalar(QStringLiteral("SELECT SYM_SET_INDEX FROM SYM_SET WHERE SYM_SET_ID = ?"),
                    {static_cast<long long>(id)});
    m_db.exec(QStringLiteral("DELETE FROM SYM_SET WHERE SYM_SET_ID = ?"), {static_cast<long long>(id)});
    // Rows are the table's by its number; should another table hold the same
    // number, they are that table's as much, and stay.
    const bool shared =
        number.isNull() ||
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYM_SET WHERE SYM_SET_INDEX = ?"), {number})
                .toInt() > 0;
    if (!shared) {
        // This subquery finds the elements through SYMBOLES, so the two deletes that use it must
        // run before the elements themselves are deleted.
        const QString elements = QStringLiteral("SELECT ID FROM SYMBOLES WHERE SYMBOLES_TAB = ?");
        m_db.exec(QStringLiteral("DELETE FROM DIARY_SYM WHERE DIARY_SYM_TYPE = ? OR DIARY_SYM_CODE IN (") +
                      elements + u')',
                  {number, number});
        m_db.exec(QStringLiteral("DELETE FROM DIARY_EL WHERE DIARY_EL_CODE IN (") + elements + u')',
                  {number});
        m_db.exec(QStringLiteral("DELETE FROM SYMBOLES WHERE SYMBOLES_TAB = ?"), {number});
    }
    tx.commit();
}

// Both names are upper-cased before comparing. The default skip of -1 equals no index, so the
// whole list is checked; a rename can pass the entry's own index to leave it out.
bool ElementTables::isDuplicate(const QStringList& listed, const QString& name, int skip) {
    const QString wanted = db::text::upper(name);
    for (int i = 0; i < listed.size(); ++i)
        if (i != skip && db::text::upper(listed.at(i)) == wanted)
            return true;
    return false;
}

QString ElementTables::addPrompt() {
    return QStringLiteral("Новый набор символов:");
}

QString ElementTables::duplicateWarning() {
    return QStringLiteral("Набор с таким названием уже существует!");
}

QString ElementTables::renamePrompt(const QString& name) {
    return QStringLiteral("Изменить название набора ''") + name + QStringLiteral("'':");
}

QString ElementTables::severalSectionsWarning() {
    return QStringLiteral("Набор используется в других секциях, удаление невозможно!");
}

QString ElementTables::deleteQuestion(const QString& name, bool hasElements) {
    const QString quoted = u'"' + name + u'"';
    return hasElements ? QStringLiteral("Набор Элементов ") + quoted +
                             QStringLiteral(" содержит элементы. Удалить набор?")
                       : QStringLiteral("Удалить набор Элементов ") + quoted + u'?';
}

} // namespace elements
