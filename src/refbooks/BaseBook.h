#pragma once

#include "refbooks/RefBook.h"

namespace refbooks {

// The training bases, shared by all sections. Athletes, groups, undo
// snapshots and payments keep a base by its name, in every section.
class BaseBook : public RefBook {
public:
    BaseBook(const db::Database& database, QString clubKey);

    struct Card {
        QString address; // BASE_SET_ADDR
        QString phone;   // BASE_SET_TEL
    };

    std::vector<RefEntry> entries() const override;
    QString storedName(const QString& trimmed) const override;
    Uses renameUses(const RefEntry& entry) const override;
    std::optional<Message> deleteRefusal(const RefEntry& entry, int listed) const override;
    Message deleteQuestion(const RefEntry& entry) const override;
    QString add(const QString& name) override;
    void rename(const RefEntry& entry, const QString& newName) override;
    void remove(const RefEntry& entry) override;

    std::optional<Card> card(const RefEntry& entry) const;
    void saveCard(const RefEntry& entry, const Card& card) const;

private:
    QString m_clubKey;
};

} // namespace refbooks
