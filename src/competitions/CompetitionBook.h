#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace competitions {

// The data rules of one of the books of performance kinds, performance types
// and competition levels: its rows in the order of adding, what counts as a
// use of a name in the competition records, and how adding, renaming and
// deleting change the data file. A use is a stored copy equal to the name
// without regard to case (COLLATE CI); names are bound values, never SQL text.
// A rename with its rewritten copies is one transaction.
class CompetitionBook {
public:
    struct Entry {
        std::int64_t id = 0;
        QString name;
    };

    virtual ~CompetitionBook() = default;
    CompetitionBook(const CompetitionBook&) = delete;
    CompetitionBook& operator=(const CompetitionBook&) = delete;

    // The named rows in ID order; rows without a name are left out.
    std::vector<Entry> entries() const;
    // Adds a row with the book's defaults; returns its ID.
    virtual std::int64_t add(const QString& name) = 0;
    // Whether stored competition records use the name.
    virtual bool inUse(const QString& name) const = 0;
    // Renames the row; with `rewriteCopies` also every stored copy of the old name.
    void rename(std::int64_t id, const QString& oldName, const QString& newName, bool rewriteCopies);
    void remove(std::int64_t id);

    // The card's one field (types: the full name; levels: the declined form),
    // nothing for a book without a card or a row without a value.
    std::optional<QString> cardText(std::int64_t id) const;
    // Writes the card's text into the row; a row that is gone is left alone.
    void saveCard(std::int64_t id, const QString& text);

    const db::Database& database() const { return m_db; }

protected:
    struct Table {
        const char* name;
        const char* id;
        const char* nameField;
        const char* sectionField; // nullptr: the book serves all sections
        const char* cardField;    // nullptr: no card
    };
    CompetitionBook(const db::Database& database, Table table, QString section)
        : m_db(database), m_table(table), m_section(std::move(section)) {}

    virtual void rewriteCopies(const QString& oldName, const QString& newName) = 0;
    // Whether a row of EVENTS of this section holds the name in one of `fields`.
    bool sectionRowsHold(std::initializer_list<const char*> fields, const QString& name) const;
    // Rewrites `field` of this section's EVENTS rows that hold the old name.
    void rewriteSectionRows(const char* field, const QString& oldName, const QString& newName);

    const db::Database& m_db;
    Table m_table;
    QString m_section;
};

} // namespace competitions
