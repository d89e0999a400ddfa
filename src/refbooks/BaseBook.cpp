/*
 * Keeps the list of bases in BASE_SET, where a base has a row id but other tables refer to it by
 * the text of its name. Renaming therefore has to rewrite that text wherever it is stored, while
 * the base's own row and its card are reached by id. Athletes who carry the name decide both
 * whether a rename asks first and whether a delete is refused, through one shared lookup. Rename
 * and remove each touch several tables inside one transaction.
 */
#include "refbooks/BaseBook.h"

#include "refbooks/NormalizeQuotes.h"

namespace refbooks {

BaseBook::BaseBook(const db::Database& database, QString clubKey)
    : RefBook(database), m_clubKey(std::move(clubKey)) {}

std::vector<RefEntry> BaseBook::entries() const {
    // The id breaks ties, so bases whose names compare equal under RU keep a fixed order.
    return entriesFrom(QStringLiteral("SELECT BASE_SET_ID, BASE_SET_NAME FROM BASE_SET "
                                      "ORDER BY BASE_SET_NAME COLLATE RU, BASE_SET_ID"));
}

QString BaseBook::storedName(const QString& trimmed) const {
    return NormalizeQuotes(trimmed);
}

Uses BaseBook::renameUses(const RefEntry& entry) const {
    // Only athletes, of any section, make the rename ask; snapshots, payments
    // and groups are rewritten silently.
    Uses uses;
    uses.athletes = holds({"GIRLS", nullptr, {"GIRL_BASE"}}, {}, entry.name);
    return uses;
}

std::optional<Message> BaseBook::deleteRefusal(const RefEntry& entry, int) const {
    // The same athletes that make a rename ask block a delete; remove() does not look at GIRLS
    // itself, so this check has to come before it.
    return refusalFor(renameUses(entry));
}

Message BaseBook::deleteQuestion(const RefEntry& entry) const {
    return {QStringLiteral("Удалить базу \"%1\"?").arg(entry.name), ui::Icon::Question, ui::Buttons::YesNo};
}

QString BaseBook::add(const QString& name) {
    // One above the highest index in use, so that a base added after a delete
    // never shares its place in the card's base list with another one.
    const std::int64_t index = nextIndex(QStringLiteral("SELECT MAX(BASE_SET_INDEX) FROM BASE_SET"));
    const std::int64_t id = m_db.insert(
        QStringLiteral("BASE_SET"),
        {QStringLiteral("BASE_SET_NAME"), QStringLiteral("BASE_SET_INDEX"), QStringLiteral("BASE_CLUB")},
        {name, static_cast<long long>(index), m_clubKey});
    return QString::number(id);
}

void BaseBook::rename(const RefEntry& entry, const QString& newName) {
    // The order follows the placeholders: the new name for SET, then the old one for WHERE.
    const std::vector<db::Value> p{newName, entry.name};
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("UPDATE GIRLS SET GIRL_BASE = ? WHERE GIRL_BASE = ? COLLATE CI"), p);
    m_db.exec(QStringLiteral("UPDATE PREV SET PREV_GIRL_BASE = ? WHERE PREV_GIRL_BASE = ? COLLATE CI"), p);
    m_db.exec(QStringLiteral("UPDATE PAYMENTS SET PAYMENT_BASE = ? WHERE PAYMENT_BASE = ? COLLATE CI"), p);
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_BASE = ? WHERE GROUP_SET_BASE = ? COLLATE CI"),
              p);
    // The base's own row is matched by id, so another base with an equal name keeps its own.
    m_db.exec(QStringLiteral("UPDATE BASE_SET SET BASE_SET_NAME = ? WHERE BASE_SET_ID = ?"),
              {newName, static_cast<long long>(entry.rowId())});
    tx.commit();
}

void BaseBook::remove(const RefEntry& entry) {
    // Snapshots and payments keep the name they were written with.
    db::Transaction tx(m_db);
    // Groups are matched by name and stay in place with an empty base.
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_BASE = '' WHERE GROUP_SET_BASE = ? COLLATE CI"),
              {entry.name});
    m_db.exec(QStringLiteral("DELETE FROM BASE_SET WHERE BASE_SET_ID = ?"),
              {static_cast<long long>(entry.rowId())});
    tx.commit();
}

std::optional<BaseBook::Card> BaseBook::card(const RefEntry& entry) const {
    const auto r = m_db.queryOne(
        QStringLiteral("SELECT BASE_SET_ADDR, BASE_SET_TEL FROM BASE_SET WHERE BASE_SET_ID = ?"),
        {static_cast<long long>(entry.rowId())});
    // No row gives nullopt, which differs from a card whose fields are empty.
    if (!r)
        return std::nullopt;
    return Card{r->at(0).toString(), r->at(1).toString()};
}

void BaseBook::saveCard(const RefEntry& entry, const Card& card) const {
    // This only updates: if the row is gone, nothing is written and no base is created.
    m_db.exec(QStringLiteral("UPDATE BASE_SET SET BASE_SET_ADDR = ?, BASE_SET_TEL = ? WHERE BASE_SET_ID = ?"),
              {card.address, card.phone, static_cast<long long>(entry.rowId())});
}

} // namespace refbooks
