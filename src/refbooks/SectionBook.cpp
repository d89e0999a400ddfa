/*
 * Keeps the sections in the SECTIONS table and carries out their adding, renaming and deletion. A
 * section is addressed by SECTION_KEY, a text made from its row ID, and that key is what entries()
 * hands out and the other methods take back. Deleting is the wide operation: athleteLinks() and
 * sectionLinks() name the tables to empty, and remove() walks them in an order that keeps each
 * subquery answerable.
 */
#include "refbooks/SectionBook.h"

#include "platform/db/TextRules.h"

namespace refbooks {

SectionBook::SectionBook(const db::Database& database, QString clubKey)
    : RefBook(database), m_clubKey(std::move(clubKey)) {}

std::vector<RefEntry> SectionBook::entries() const {
    return entriesFrom(QStringLiteral("SELECT SECTION_KEY, SECTION_NAME FROM SECTIONS "
                                      "ORDER BY SECTION_NAME COLLATE RU, SECTION_ID"));
}

std::vector<RefEntry> SectionBook::byKey() const {
    // The key is text, and as text "10" would sort before "9"; the cast orders the keys as
    // numbers.
    return entriesFrom(QStringLiteral("SELECT SECTION_KEY, SECTION_NAME FROM SECTIONS "
                                      "ORDER BY CAST(SECTION_KEY AS INTEGER), SECTION_ID"));
}

std::optional<Message> SectionBook::deleteRefusal(const RefEntry&, int listed) const {
    // One listed entry is the last section, and it must stay.
    if (listed != 1)
        return std::nullopt;
    return Message{
        QStringLiteral("Должна остаться хотя бы одна секция! Вы можете создать новую секцию, потом "
                       "удалить ненужную."),
        ui::Icon::Information, ui::Buttons::Ok};
}

int SectionBook::athleteCount(const QString& key) const {
    return static_cast<int>(
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM GIRLS WHERE GIRL_SECTION = ?"), {key}).toInt());
}

QString SectionBook::athletesWord(int n) {
    // A last digit of 1 takes the first form unless n lies from 10 to 20: 1 and 21 take it, while
    // 11 and 5 take the second.
    return n % 10 == 1 && (n < 10 || n > 20) ? QStringLiteral(" спортсмен.")
                                             : QStringLiteral(" спортсменов.");
}

Message SectionBook::deleteQuestion(const RefEntry& entry) const {
    const int n = athleteCount(entry.id);
    if (n == 0)
        return {QStringLiteral("Удалить секцию \"%1\"?").arg(entry.name), ui::Icon::None, ui::Buttons::YesNo};
    return {QStringLiteral("В секции состоят ") + QString::number(n) + athletesWord(n) +
                QStringLiteral(" Удалить секцию со всеми спортсменами?"),
            ui::Icon::Question, ui::Buttons::YesNo};
}

QString SectionBook::add(const QString& name) {
    // The key comes from the row ID, which exists just after the insert, so adding takes two
    // statements. The transaction keeps a failure between them from leaving a section without a
    // key.
    db::Transaction tx(m_db);
    const std::int64_t id = m_db.insert(
        QStringLiteral("SECTIONS"),
        {QStringLiteral("SECTION_NAME"), QStringLiteral("SECTION_SKLON"), QStringLiteral("SECTION_CLUB")},
        {name, db::text::lower(name), m_clubKey});
    const QString key = QString::number(id);
    m_db.exec(QStringLiteral("UPDATE SECTIONS SET SECTION_KEY = ? WHERE SECTION_ID = ?"),
              {key, static_cast<long long>(id)});
    tx.commit();
    return key;
}

void SectionBook::rename(const RefEntry& entry, const QString& newName) {
    // SECTION_SKLON is left alone, so the declined form keeps its text after a rename.
    m_db.exec(QStringLiteral("UPDATE SECTIONS SET SECTION_NAME = ? WHERE SECTION_KEY = ?"),
              {newName, entry.id});
}

const std::vector<SectionBook::Link>& SectionBook::sectionLinks() {
    // Element tables and elements are shared by the sections that show them
    // and stay; everything else that carries the key goes with the section.
    static const std::vector<Link> links = {
        {"GROUP_SET", "GROUP_SECTION"},
        {"COACH_SET", "COACH_SECTION"},
        {"ORDERS_SAVEDH", "ORDER_SAVEDH_SECTION"},
        {"ORDERS_SAVEDS", "ORDER_SAVEDS_SECTION"},
        {"ORDERS", "ORDER_SECTION"},
        {"PREV", "PREV_SECTION"},
        {"PAYMENTS", "PAYMENT_SECTION"},
        {"EVENTS_HEADER", "EVENTS_H_SECTION"},
        {"EVENTS", "EVENT_SECTION"},
        {"VID_SET", "VID_SECTION"},
        {"TYPE_SET", "TYPE_SECTION"},
    };
    return links;
}

// PAYMENTS, PREV, EVENTS and ORDERS stand in both lists. Here they are matched by athlete, which
// also catches rows of the section's athletes that carry another section's key.
const std::vector<SectionBook::Link>& SectionBook::athleteLinks() {
    static const std::vector<Link> links = {
        {"DIARY_TXT", "DIARY_TXT_GIRL"}, {"DIARY_FF", "DIARY_FF_GIRL"},   {"DIARY_TR", "DIARY_TR_GIRL"},
        {"DIARY_PP", "DIARY_PP_GIRL"},   {"DIARY_SYM", "DIARY_SYM_GIRL"}, {"DIARY_EL", "DIARY_EL_GIRL"},
        {"VISITS", "VISIT_GIRL"},        {"PAYMENTS", "PAYMENT_PARENT"},  {"PREV", "PREV_GIRL_KEY"},
        {"EVENTS", "EVENT_PARENT"},      {"ORDERS", "ORDER_PARENT"},
    };
    return links;
}

void SectionBook::remove(const RefEntry& entry) {
    const QString key = entry.id;
    // Without the commit at the end nothing is deleted, so a failure at any table keeps the
    // section whole.
    db::Transaction tx(m_db);
    // The athletes' own rows first, while their keys can still be read.
    for (const Link& l : athleteLinks())
        m_db.exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT GIRL_KEY FROM GIRLS WHERE GIRL_SECTION = ?)")
                .arg(QLatin1String(l.table), QLatin1String(l.field)),
            {key});
    // Participations in the section's competitions, whichever section last saved them.
    m_db.exec(QStringLiteral("DELETE FROM EVENTS WHERE EVENT_HEADER IN "
                             "(SELECT EVENTS_H_KEY FROM EVENTS_HEADER WHERE EVENTS_H_SECTION = ?)"),
              {key});
    // The athletes can go now: the subqueries on GIRLS above have run.
    m_db.exec(QStringLiteral("DELETE FROM GIRLS WHERE GIRL_SECTION = ?"), {key});
    // EVENTS_HEADER is emptied in this loop, so the delete that looks up its keys has to come
    // before it.
    for (const Link& l : sectionLinks())
        m_db.exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(l.table), QLatin1String(l.field)),
            {key});
    m_db.exec(QStringLiteral("DELETE FROM SECTIONS WHERE SECTION_KEY = ?"), {key});
    tx.commit();
}

std::optional<QString> SectionBook::declined(const RefEntry& entry) const {
    const auto r =
        m_db.queryOne(QStringLiteral("SELECT SECTION_SKLON FROM SECTIONS WHERE SECTION_KEY = ?"), {entry.id});
    // No row with this key gives nullopt, which differs from a section whose declined name is
    // empty.
    if (!r)
        return std::nullopt;
    return r->at(0).toString();
}

void SectionBook::saveDeclined(const RefEntry& entry, const QString& declined) const {
    // A key that matches no row changes nothing and raises no error.
    m_db.exec(QStringLiteral("UPDATE SECTIONS SET SECTION_SKLON = ? WHERE SECTION_KEY = ?"),
              {declined, entry.id});
}

} // namespace refbooks
