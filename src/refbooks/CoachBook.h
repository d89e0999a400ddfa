#pragma once

#include "refbooks/RefBook.h"

namespace refbooks {

// The coaches of one section. Athletes, saved order lines, the order history,
// undo snapshots, payments and the groups' default coach keep a coach by name.
class CoachBook : public RefBook {
public:
    CoachBook(const db::Database& database, QString sectionKey);

    struct Card {
        QString from;  // COACH_SET_FROM, "От тренера:"
        QString to;    // COACH_SET_TO, "К тренеру:"
        QString qual;  // COACH_QUAL
        QString grade; // COACH_GRADE
        QString judge; // COACH_JUDGE
        QString phone; // COACH_TEL
        QString mail;  // COACH_MAIL
    };

    std::vector<RefEntry> entries() const override;
    Uses renameUses(const RefEntry& entry) const override;
    std::optional<Message> deleteRefusal(const RefEntry& entry, int listed) const override;
    Message deleteQuestion(const RefEntry& entry) const override;
    QString add(const QString& name) override;
    void rename(const RefEntry& entry, const QString& newName) override;
    void remove(const RefEntry& entry) override;

    std::optional<Card> card(const RefEntry& entry) const;
    // Stores the card and copies its declined forms into the coach's groups.
    void saveCard(const RefEntry& entry, const Card& card) const;

private:
    QString m_section;
};

} // namespace refbooks
