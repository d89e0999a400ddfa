#pragma once

#include "refbooks/RefBook.h"

#include <QStringList>

namespace refbooks {

// The groups of one section. Athletes, saved order lines, the order history,
// undo snapshots and payments of the section keep a group by its short name.
class GroupBook : public RefBook {
public:
    GroupBook(const db::Database& database, QString sectionKey);

    // What the group's card shows; the coach and base are stored at once when chosen.
    struct Card {
        QString fullName; // GROUP_SET_FULLNAME, the training stage
        QString out;      // GROUP_SET_OUT
        db::Value pay;    // GROUP_SET_PAY (NULL when never set)
        QString from;     // GROUP_SET_FROM
        QString to;       // GROUP_SET_TO
        QString coach;    // GROUP_SET_COACH
        QString base;     // GROUP_SET_BASE
    };

    std::vector<RefEntry> entries() const override;
    Uses renameUses(const RefEntry& entry) const override;
    std::optional<Message> deleteRefusal(const RefEntry& entry, int listed) const override;
    Message deleteQuestion(const RefEntry& entry) const override;
    QString add(const QString& name) override;
    void rename(const RefEntry& entry, const QString& newName) override;
    void remove(const RefEntry& entry) override;

    std::optional<Card> card(const RefEntry& entry) const;
    // Stores the card's texts (the fee read from its text) and the shown flag.
    void saveCard(const RefEntry& entry, const QString& fullName, const QString& out, const QString& payText,
                  const QString& from, const QString& to) const;
    // The group's default base; empty for none.
    void setBase(const RefEntry& entry, const QString& base) const;
    // The group's default coach with that coach's declined forms; empty for none.
    void setCoach(const RefEntry& entry, const QString& coach) const;

    // The names the card's lists offer after their empty item.
    QStringList coachNames() const;
    QStringList baseNames() const;

    // The fee as the card shows it: "." as the decimal separator, no grouping.
    static QString payText(const db::Value& pay);
    // The number that the leading part of a text spells, spaces skipped; 0 when none.
    static double payValue(const QString& text);
    // Every "," becomes ".".
    static QString DecimalPoint(const QString& text);

private:
    QString m_section;
};

} // namespace refbooks
