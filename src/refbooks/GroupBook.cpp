/*
 * Reads and changes the groups of one section and carries a new group name into the other tables
 * that repeat it. Those tables refer to a group by name, so searches and renames there are limited
 * to the section given to the constructor, while the group's own row is reached by its row ID. The
 * card's texts, the base and the coach are written by separate methods, so storing one leaves the
 * others alone. The fee goes to the screen through payText() and comes back through payValue().
 */
#include "refbooks/GroupBook.h"

#include "core/SavedOrderRow.h"

#include <QLocale>

namespace refbooks {
namespace {

// A saved order's paragraph lines carry row IDs, indexes and dates in the
// group columns, never a group name, so only athlete lines are looked at.
constexpr const char* kAthleteLine = core::SavedOrderRow::kAthleteRowSql;

} // namespace

GroupBook::GroupBook(const db::Database& database, QString sectionKey)
    : RefBook(database), m_section(std::move(sectionKey)) {}

std::vector<RefEntry> GroupBook::entries() const {
    return entriesFrom(
        QStringLiteral("SELECT GROUP_SET_ID, GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ? "
                       "ORDER BY GROUP_SET_NAME COLLATE RU, GROUP_SET_ID"),
        {m_section});
}

// Snapshots and payments are not searched here although rename() changes them, so a group named
// only there reports no uses. The order history is queried only if no saved athlete line matched,
// since one hit settles the orders flag.
Uses GroupBook::renameUses(const RefEntry& entry) const {
    Uses uses;
    uses.athletes = holds({"GIRLS", "GIRL_SECTION", {"GIRL_GROUP"}}, m_section, entry.name);
    uses.orders =
        holds({"ORDERS_SAVEDS",
               "ORDER_SAVEDS_SECTION",
               {"ORDER_SAVEDS_COL_H10", "ORDER_SAVEDS_COL_H9", "ORDER_SAVEDS_COL_H5"},
               kAthleteLine},
              m_section, entry.name) ||
        holds({"ORDERS", "ORDER_SECTION", {"ORDER_GROUP_FROM", "ORDER_GROUP_TO"}}, m_section, entry.name);
    return uses;
}

std::optional<Message> GroupBook::deleteRefusal(const RefEntry& entry, int) const {
    // The history and the payments do not hold a group back.
    Uses uses;
    uses.athletes = holds({"GIRLS", "GIRL_SECTION", {"GIRL_GROUP"}}, m_section, entry.name);
    // The places searched differ from renameUses(): a name found only in ORDER_SAVEDS_COL_H5 does
    // not block deletion, while one in an undo snapshot does and is reported under the orders
    // flag.
    uses.orders = holds({"ORDERS_SAVEDS",
                         "ORDER_SAVEDS_SECTION",
                         {"ORDER_SAVEDS_COL_H10", "ORDER_SAVEDS_COL_H9"},
                         kAthleteLine},
                        m_section, entry.name) ||
                  holds({"PREV", "PREV_SECTION", {"PREV_GIRL_GROUP"}}, m_section, entry.name);
    return refusalFor(uses);
}

Message GroupBook::deleteQuestion(const RefEntry& entry) const {
    return {QStringLiteral("Удалить группу \"%1\"?").arg(entry.name), ui::Icon::Question, ui::Buttons::YesNo};
}

QString GroupBook::add(const QString& name) {
    // One above the highest index of the section, as the groups editor has
    // always numbered them. The order editor keys its groups by row ID, not by
    // this index, which two rows may share.
    const std::int64_t index = nextIndex(
        QStringLiteral("SELECT MAX(GROUP_SET_INDEX) FROM GROUP_SET WHERE GROUP_SECTION = ?"), {m_section});
    const std::int64_t id = m_db.insert(QStringLiteral("GROUP_SET"),
                                        {QStringLiteral("GROUP_SECTION"), QStringLiteral("GROUP_SET_NAME"),
                                         QStringLiteral("GROUP_SET_INDEX"), QStringLiteral("GROUP_SET_SHOW")},
                                        {m_section, name, static_cast<long long>(index), true});
    // The ID goes back as text, the same form that entriesFrom() gives the IDs in the list.
    return QString::number(id);
}

void GroupBook::rename(const RefEntry& entry, const QString& newName) {
    // Athlete records, snapshots and payments are matched without regard to
    // case; the saved order lines and the history only where they hold the
    // old name exactly.
    const std::vector<db::Value> p{newName, m_section, entry.name};
    // The name is what ties these rows to the group, so its copies and the group's own row change
    // in one commit. Stopping halfway would split the section's records between the old and the
    // new name.
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral(
                  "UPDATE GIRLS SET GIRL_GROUP = ?1 WHERE GIRL_SECTION = ?2 AND GIRL_GROUP = ?3 COLLATE CI"),
              p);
    // Each column is tested and changed on its own, so a line that holds the old name in two
    // columns gets both replaced. The two-argument arg() fills its marks in a single pass, so the
    // inserted condition is not scanned for marks again; ?1, ?2 and ?3 stay for the values in p.
    for (const char* column : {"ORDER_SAVEDS_COL_H9", "ORDER_SAVEDS_COL_H10", "ORDER_SAVEDS_COL_H5"})
        m_db.exec(QStringLiteral(
                      "UPDATE ORDERS_SAVEDS SET %1 = ?1 WHERE ORDER_SAVEDS_SECTION = ?2 AND %2 AND %1 = ?3")
                      .arg(QLatin1String(column), QLatin1String(kAthleteLine)),
                  p);
    for (const char* column : {"ORDER_GROUP_FROM", "ORDER_GROUP_TO"})
        m_db.exec(QStringLiteral("UPDATE ORDERS SET %1 = ?1 WHERE ORDER_SECTION = ?2 AND %1 = ?3")
                      .arg(QLatin1String(column)),
                  p);
    m_db.exec(QStringLiteral("UPDATE PREV SET PREV_GIRL_GROUP = ?1 WHERE PREV_SECTION = ?2 AND "
                             "PREV_GIRL_GROUP = ?3 COLLATE CI"),
              p);
    m_db.exec(QStringLiteral("UPDATE PAYMENTS SET PAYMENT_GROUP = ?1 WHERE PAYMENT_SECTION = ?2 AND "
                             "PAYMENT_GROUP = ?3 COLLATE CI"),
              p);
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_NAME = ? WHERE GROUP_SET_ID = ?"),
              {newName, static_cast<long long>(entry.rowId())});
    tx.commit();
}

// Deletes only the group's own row and checks nothing itself; the test for use is in
// deleteRefusal(). Copies of the name in payments and in the order history stay.
void GroupBook::remove(const RefEntry& entry) {
    m_db.exec(QStringLiteral("DELETE FROM GROUP_SET WHERE GROUP_SET_ID = ?"),
              {static_cast<long long>(entry.rowId())});
}

std::optional<GroupBook::Card> GroupBook::card(const RefEntry& entry) const {
    const auto r = m_db.queryOne(
        QStringLiteral(
            "SELECT GROUP_SET_FULLNAME, GROUP_SET_OUT, GROUP_SET_PAY, GROUP_SET_FROM, GROUP_SET_TO, "
            "GROUP_SET_COACH, GROUP_SET_BASE FROM GROUP_SET WHERE GROUP_SET_ID = ?"),
        {static_cast<long long>(entry.rowId())});
    if (!r)
        return std::nullopt;
    // The positions must match both the SELECT list and the order of the fields in Card. The fee
    // stays a db::Value so that NULL, never set, can be told from 0.
    return Card{r->at(0).toString(), r->at(1).toString(), r->at(2),           r->at(3).toString(),
                r->at(4).toString(), r->at(5).toString(), r->at(6).toString()};
}

void GroupBook::saveCard(const RefEntry& entry, const QString& fullName, const QString& out,
                         const QString& payText, const QString& from, const QString& to) const {
    // The fee is stored as a number even when its box is empty: payValue() turns "" into 0, so a
    // NULL fee becomes 0 once the card is saved.
    m_db.exec(
        QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_FULLNAME = ?, GROUP_SET_OUT = ?, GROUP_SET_PAY = ?, "
                       "GROUP_SET_FROM = ?, GROUP_SET_TO = ?, GROUP_SET_SHOW = 1 WHERE GROUP_SET_ID = ?"),
        {fullName, out, payValue(payText), from, to, static_cast<long long>(entry.rowId())});
}

void GroupBook::setBase(const RefEntry& entry, const QString& base) const {
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_BASE = ? WHERE GROUP_SET_ID = ?"),
              {base, static_cast<long long>(entry.rowId())});
}

// Copies the coach's declined forms into the group's row. A later change to the coach therefore
// reaches the group only when this runs again. With an empty name, or one that no coach has, both
// forms are left blank.
void GroupBook::setCoach(const RefEntry& entry, const QString& coach) const {
    QString from, to;
    // The comparison in ORDER BY gives 1 for this section and 0 for another, so DESC puts this
    // section first. A coach known only in another section is still found, and among equals the
    // lowest row ID wins.
    if (!coach.isEmpty()) {
        // Namesakes may coach in several sections: this section's coach comes first.
        const auto r = m_db.queryOne(
            QStringLiteral(
                "SELECT COACH_SET_FROM, COACH_SET_TO FROM COACH_SET WHERE COACH_SET_NAME = ? COLLATE CI "
                "ORDER BY (COACH_SECTION = ?) DESC, COACH_SET_ID LIMIT 1"),
            {coach, m_section});
        if (r) {
            from = r->at(0).toString();
            to = r->at(1).toString();
        }
    }
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("UPDATE GROUP_SET SET GROUP_SET_COACH = ?, GROUP_SET_COACH_FROM = ?, "
                             "GROUP_SET_COACH_TO = ? WHERE GROUP_SET_ID = ?"),
              {coach, from, to, static_cast<long long>(entry.rowId())});
    tx.commit();
}

QStringList GroupBook::coachNames() const {
    QStringList names;
    for (const db::Record& r :
         m_db.query(QStringLiteral(
                        "SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? ORDER BY COACH_SET_ID"),
                    {m_section}))
        if (!r.at(0).toString().isEmpty())
            names << r.at(0).toString();
    return names;
}

// Bases carry no section, so this list is the same for all sections, unlike coachNames().
QStringList GroupBook::baseNames() const {
    QStringList names;
    for (const db::Record& r : m_db.query(QStringLiteral(
             "SELECT BASE_SET_NAME FROM BASE_SET ORDER BY BASE_SET_NAME COLLATE RU, BASE_SET_ID")))
        if (!r.at(0).toString().isEmpty())
            names << r.at(0).toString();
    return names;
}

// The shortest form keeps just the digits needed to read the same number back: 1500.0 shows as
// "1500" and 99.5 as "99.5". A NULL fee shows as an empty text, not as "0".
QString GroupBook::payText(const db::Value& pay) {
    if (pay.isNull())
        return {};
    return DecimalPoint(QLocale::c().toString(pay.toDouble(), 'f', QLocale::FloatingPointShortest));
}

// Gathers a leading sign, digits and one point, skips spaces and tabs wherever they stand, and
// stops at the first other character. "1 500.50 руб" gives 1500.5, "12,5" gives 12 because the
// comma ends the number, and "1.2.3" gives 1.2. A text without digits, such as "-", fails the
// conversion and gives 0.
double GroupBook::payValue(const QString& text) {
    QString number;
    bool point = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if ((c == u'-' || c == u'+') && number.isEmpty()) {
            number += c;
            continue;
        }
        if (c == u'.' && !point) {
            point = true;
            number += c;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        number += c;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

QString GroupBook::DecimalPoint(const QString& text) {
    QString out = text;
    return out.replace(u',', u'.');
}

} // namespace refbooks
