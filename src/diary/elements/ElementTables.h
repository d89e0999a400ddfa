#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace elements {

// The element tables ("Наборы Элементов", SYM_SET): their names, numbers,
// descriptions and the sections that show them. Elements and element-set rows
// refer to a table by its number (SYM_SET_INDEX), so a rename changes nothing
// else; a delete takes them with the table.
class ElementTables {
public:
    struct Table {
        std::int64_t id = 0;
        QString name;
        std::int64_t number = 0; // SYM_SET_INDEX
        QString description;     // empty where none was ever saved
    };
    struct Card {
        std::optional<QString> description; // nothing until first saved
        QStringList sections;               // the keys of the sections that show the table
    };
    struct Section {
        QString name;
        QString key;
    };

    explicit ElementTables(const db::Database& database) : m_db(database) {}

    // The sections list of a table as stored: "#" followed by each key and "#".
    static QString sectionsText(const QStringList& keys);
    // The keys a stored list names: the pieces between the first and the last "#".
    static QStringList sectionKeys(const db::Value& stored);
    // Whether a table with that stored list is shown in the section: one of
    // its keys equals the section's key exactly (text, case and blanks count).
    static bool shownInSection(const db::Value& stored, const QString& sectionKey);

    // Every named table in stored order (the tables editor).
    std::vector<Table> all() const;
    // The named tables shown in the section, by number (the diary's list and
    // the catalogue's).
    std::vector<Table> shownIn(const QString& sectionKey) const;
    // Every named section in stored order.
    std::vector<Section> sections() const;

    std::optional<Card> card(std::int64_t id) const;
    // Nothing is written for a table that is gone.
    void saveDescription(std::int64_t id, const QString& text) const;
    void saveSections(std::int64_t id, const QStringList& keys) const;

    // A new table without description and section. Its number is its ID,
    // unless a stored table, element or element-set row already uses that
    // number: then the next number above every one in use, so that a new
    // table never takes over rows of another.
    std::int64_t add(const QString& name, const QString& clubKey) const;
    void rename(std::int64_t id, const QString& name) const;
    // Shown in two or more sections: such a table is not deleted.
    bool inSeveralSections(std::int64_t id) const;
    int elementCount(std::int64_t number) const;
    // The table with its elements, the element-set rows of the table and
    // of its elements and their performed-element rows, in one step.
    void remove(std::int64_t id) const;

    // A name already held by a listed table (other than the one at `skip`),
    // without regard to case.
    static bool isDuplicate(const QStringList& listed, const QString& name, int skip = -1);

    // The window's texts.
    static QString addPrompt();
    static QString duplicateWarning();
    static QString renamePrompt(const QString& name);
    static QString severalSectionsWarning();
    static QString deleteQuestion(const QString& name, bool hasElements);

private:
    const db::Database& m_db;
};

} // namespace elements
