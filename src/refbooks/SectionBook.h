#pragma once

#include "refbooks/RefBook.h"

namespace refbooks {

// The sports sections. Other rows refer to a section by its key, never by
// its name, so a rename touches only the name; a delete takes the section's
// rows with it.
class SectionBook : public RefBook {
public:
    SectionBook(const db::Database& database, QString clubKey);

    std::vector<RefEntry> entries() const override;
    std::optional<Message> deleteRefusal(const RefEntry& entry, int listed) const override;
    // Names the number of athletes that go with the section.
    Message deleteQuestion(const RefEntry& entry) const override;
    QString add(const QString& name) override;
    void rename(const RefEntry& entry, const QString& newName) override;
    // Deletes the section with its athletes and every other row that belongs
    // to it or to its athletes, in one transaction.
    void remove(const RefEntry& entry) override;

    // SECTION_SKLON, the declined name for orders.
    std::optional<QString> declined(const RefEntry& entry) const;
    void saveDeclined(const RefEntry& entry, const QString& declined) const;

    // The sections in key order, as the main window's section list holds them
    // while the editor is open.
    std::vector<RefEntry> byKey() const;
    int athleteCount(const QString& key) const;
    // " спортсмен." or " спортсменов." after the number of athletes.
    static QString athletesWord(int n);

    // Where a section's rows live: tables whose field holds the section key,
    // and tables whose field holds the key of one of its athletes.
    struct Link {
        const char* table;
        const char* field;
    };
    static const std::vector<Link>& sectionLinks();
    static const std::vector<Link>& athleteLinks();

private:
    QString m_clubKey;
};

} // namespace refbooks
