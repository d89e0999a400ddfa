/*
 * Keeps one section's coaches and carries a coach's name through the tables that refer to it by
 * text instead of by ID. The coach's own row is addressed by row ID, the references by section and
 * name, so a rename has to rewrite them together in one transaction. The questions asked
 * beforehand, renameUses and deleteRefusal, look through the same tables but with different column
 * sets. saveCard also refreshes the copies of the declined forms held by the groups.
 */
#include "refbooks/CoachBook.h"

#include "core/SavedOrderRow.h"

namespace refbooks {
namespace {

// A saved order's paragraph lines carry row IDs in the coach columns, never
// a coach name, so only athlete lines are looked at.
constexpr const char* kAthleteLine = core::SavedOrderRow::kAthleteRowSql;

} // namespace

CoachBook::CoachBook(const db::Database& database, QString sectionKey)
    : RefBook(database), m_section(std::move(sectionKey)) {}

// The ID breaks ties between coaches whose names compare equal, which keeps their order stable.
std::vector<RefEntry> CoachBook::entries() const {
    return entriesFrom(
        QStringLiteral("SELECT COACH_SET_ID, COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? "
                       "ORDER BY COACH_SET_NAME COLLATE RU, COACH_SET_ID"),
        {m_section});
}

// Reports whether athletes or orders hold the name. It does not mention the snapshots, payments
// and groups, though rename changes those as well.
Uses CoachBook::renameUses(const RefEntry& entry) const {
    Uses uses;
    uses.athletes = holds({"GIRLS", "GIRL_SECTION", {"GIRL_COACH"}}, m_section, entry.name);
    // Any one hit is enough: the open orders are searched only if no saved athlete line holds the
    // name.
    uses.orders =
        holds({"ORDERS_SAVEDS",
               "ORDER_SAVEDS_SECTION",
               {"ORDER_SAVEDS_COL_H11", "ORDER_SAVEDS_COL_H12", "ORDER_SAVEDS_COL_H6"},
               kAthleteLine},
              m_section, entry.name) ||
        holds({"ORDERS", "ORDER_SECTION", {"ORDER_COACH_FROM", "ORDER_COACH_TO"}}, m_section, entry.name);
    return uses;
}

std::optional<Message> CoachBook::deleteRefusal(const RefEntry& entry, int) const {
    // The history, the payments and the groups' default coach do not hold a coach back.
    Uses uses;
    uses.athletes = holds({"GIRLS", "GIRL_SECTION", {"GIRL_COACH"}}, m_section, entry.name);
    // Unlike renameUses, this leaves out ORDER_SAVEDS_COL_H6 and the ORDERS table but includes
    // PREV, whose hits count as orders. A coach named only in those left out can thus be deleted.
    uses.orders = holds({"ORDERS_SAVEDS",
                         "ORDER_SAVEDS_SECTION",
                         {"ORDER_SAVEDS_COL_H11", "ORDER_SAVEDS_COL_H12"},
                         kAthleteLine},
                        m_section, entry.name) ||
                  holds({"PREV", "PREV_SECTION", {"PREV_GIRL_COACH"}}, m_section, entry.name);
    return refusalFor(uses);
}

Message CoachBook::deleteQuestion(const RefEntry& entry) const {
    return {QStringLiteral("Удалить тренера \"%1\"?").arg(entry.name), ui::Icon::Question,
            ui::Buttons::YesNo};
}

// The coaches are counted before the insert, and the new index is that count less one: the first
// coach gets 0 - 1 = -1, the third 2 - 1 = 1. Rows with an empty or NULL name are not counted.
// Both declined forms start out as the plain name until the card is saved, and the returned text
// is the new row's ID.
QString CoachBook::add(const QString& name) {
    // The order editor's coach lists count from -1 for the first coach of a section.
    const std::int64_t listed =
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM COACH_SET WHERE COACH_SECTION = ? AND "
                                   "COALESCE(COACH_SET_NAME, '') <> ''"),
                    {m_section})
            .toInt();
    const std::int64_t id = m_db.insert(
        QStringLiteral("COACH_SET"),
        {QStringLiteral("COACH_SECTION"), QStringLiteral("COACH_SET_NAME"), QStringLiteral("COACH_SET_FROM"),
         QStringLiteral("COACH_SET_INDEX"), QStringLiteral("COACH_SET_TO"), QStringLiteral("COACH_SET_SHOW")},
        {m_section, name, name, static_cast<long long>(listed - 1), name, true});
    return QString::number(id);
}

void CoachBook::rename(const RefEntry& entry, const QString& newName) {
    // Athletes, snapshots, payments and groups are matched without regard to
    // case; saved order lines and the history only where they hold the old
    // name exactly.
    const std::vector<db::Value> p{newName, m_section, entry.name};
    // The statements below share one parameter list by number: ?1 is the new name, ?2 the section,
    // ?3 the old name. The transaction keeps the references and the coach's row in step, since a
    // failure halfway would leave records naming a coach that is not listed.
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral(
                  "UPDATE GIRLS SET GIRL_COACH = ?1 WHERE GIRL_SECTION = ?2 AND GIRL_COACH = ?3 COLLATE CI"),
              p);
    // Column names cannot be bound as parameters, so they are put into the text from these fixed
    // lists; the names typed by the user are always bound.
    for (const char* column : {"ORDER_SAVEDS_COL_H11", "ORDER_SAVEDS_COL_H12", "ORDER_SAVEDS_COL_H6"})
        m_db.exec(QStringLiteral(
                      "UPDATE ORDERS_SAVEDS SET %1 = ?1 WHERE ORDER_SAVEDS_SECTION = ?2 AND %2 AND %1 = ?3")
                      .arg(QLatin1String(column), QLatin1String(kAthleteLine)),
                  p);
    for (const char* column : {"ORDER_COACH_FROM", "ORDER_COACH_TO"})
        m_db.exec(QStringLiteral("UPDATE ORDERS SET %1 = ?1 WHERE ORDER_SECTION = ?2 AND %1 = ?3")
                      .arg(QLatin1String(column)),
                  p);
    m_db.exec(QStringLiteral("UPDATE PREV SET PREV_GIRL_COACH = ?1 WHERE PREV_SECTION = ?2 AND "
                             "PREV_GIRL_COACH = ?3 COLLATE CI"),
              p);
    m_db.exec(QStringLiteral("UPDATE PAYMENTS SET PAYMENT_COACH = ?1 WHERE PAYMENT_SECTION = ?2 AND "
                             "PAYMENT_COACH = ?3 COLLATE CI"),
              p);
    // The groups keep their declined coach forms until the coach's card is saved again.
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_COACH = ?1 WHERE GROUP_SECTION = ?2 AND "
                             "GROUP_SET_COACH = ?3 COLLATE CI"),
              p);
    // The coach's row is found by ID, so a namesake keeps its name here. Both declined forms are
    // overwritten with the new name, and earlier declensions have to be entered again.
    m_db.exec(
        QStringLiteral("UPDATE COACH_SET SET COACH_SET_NAME = ?1, COACH_SET_FROM = ?1, COACH_SET_TO = ?1 "
                       "WHERE COACH_SET_ID = ?2"),
        {newName, static_cast<long long>(entry.rowId())});
    tx.commit();
}

// Deletes the coach's row alone and checks nothing itself; records that hold the name keep it.
// deleteRefusal is the check to make first.
void CoachBook::remove(const RefEntry& entry) {
    m_db.exec(QStringLiteral("DELETE FROM COACH_SET WHERE COACH_SET_ID = ?"),
              {static_cast<long long>(entry.rowId())});
}

std::optional<CoachBook::Card> CoachBook::card(const RefEntry& entry) const {
    const auto r = m_db.queryOne(
        QStringLiteral("SELECT COACH_SET_FROM, COACH_SET_TO, COACH_QUAL, COACH_GRADE, "
                       "COACH_JUDGE, COACH_TEL, COACH_MAIL FROM COACH_SET WHERE COACH_SET_ID = ?"),
        {static_cast<long long>(entry.rowId())});
    if (!r)
        return std::nullopt;
    // The values are positional: the SELECT list and Card's fields must keep the same order.
    return Card{r->at(0).toString(), r->at(1).toString(), r->at(2).toString(), r->at(3).toString(),
                r->at(4).toString(), r->at(5).toString(), r->at(6).toString()};
}

// Also sets the coach's show flag. The transaction keeps the coach's forms and the groups' copies
// the same.
void CoachBook::saveCard(const RefEntry& entry, const Card& card) const {
    db::Transaction tx(m_db);
    m_db.exec(
        QStringLiteral("UPDATE COACH_SET SET COACH_SET_FROM = ?, COACH_SET_TO = ?, COACH_SET_SHOW = 1, "
                       "COACH_QUAL = ?, COACH_GRADE = ?, COACH_JUDGE = ?, COACH_TEL = ?, COACH_MAIL = ? "
                       "WHERE COACH_SET_ID = ?"),
        {card.from, card.to, card.qual, card.grade, card.judge, card.phone, card.mail,
         static_cast<long long>(entry.rowId())});
    // Groups are found by entry.name, so after a rename the entry must carry the new name, or no
    // group gets the new forms.
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_COACH_FROM = ?, GROUP_SET_COACH_TO = ? "
                             "WHERE GROUP_SECTION = ? AND GROUP_SET_COACH = ? COLLATE CI"),
              {card.from, card.to, m_section, entry.name});
    tx.commit();
}

} // namespace refbooks
