#pragma once

#include "platform/db/Database.h"
#include "refbooks/Uses.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace refbooks {

// One entry of a reference book as its editor lists it: the row's ID as
// text (for sections the section key, which is text) and its name.
struct RefEntry {
    QString id;
    QString name;
    std::int64_t rowId() const { return id.toLongLong(); }
};

// The data rules of one reference book: what its list shows, what counts as
// a use of a name, and how adding, renaming and deleting change the data file.
// Names are passed as bound values; "without regard to case" means COLLATE CI
// (Cyrillic included). Every change that writes more than one row runs in one
// transaction, so a failure leaves the file as it was.
class RefBook {
public:
    explicit RefBook(const db::Database& database) : m_db(database) {}
    virtual ~RefBook() = default;
    RefBook(const RefBook&) = delete;
    RefBook& operator=(const RefBook&) = delete;

    // The entries in the book's list order; rows without a name are left out.
    virtual std::vector<RefEntry> entries() const = 0;

    // The name as it will be stored, from the trimmed answer of the add or
    // rename box (the bases turn straight quotes into « »).
    virtual QString storedName(const QString& trimmed) const { return trimmed; }

    // The copies of a name that make a rename ask first.
    virtual Uses renameUses(const RefEntry& entry) const;
    // A refusal to delete, or nothing when the entry may go. `listed` is the
    // number of entries in the list.
    virtual std::optional<Message> deleteRefusal(const RefEntry& entry, int listed) const;
    // The question asked before a delete.
    virtual Message deleteQuestion(const RefEntry& entry) const;

    // Adds an entry with the book's defaults; returns its ID (sections: key).
    virtual QString add(const QString& name);
    // Stores the new name and rewrites its copies.
    virtual void rename(const RefEntry& entry, const QString& newName) = 0;
    // Deletes the entry (and what goes with it).
    virtual void remove(const RefEntry& entry);

    const db::Database& database() const { return m_db; }

protected:
    // Entries from a query whose first column is the ID and second the name.
    std::vector<RefEntry> entriesFrom(const QString& sql, const std::vector<db::Value>& params = {}) const;
    // Whether the query (a SELECT 1 ... ) returns a row.
    bool exists(const QString& sql, const std::vector<db::Value>& params) const;
    // Whether a row of `table` holds the name in one of `fields`, compared
    // without regard to case; only rows whose `sectionField` equals `section`
    // when a section field is given, and only rows meeting the fixed
    // `condition` when one is given.
    struct Where {
        const char* table;
        const char* sectionField;
        std::initializer_list<const char*> fields;
        const char* condition = nullptr;
    };
    bool holds(const Where& where, const QString& section, const QString& name) const;
    // The refusal for the uses found, or nothing when there are none.
    static std::optional<Message> refusalFor(const Uses& uses);
    // The next free value of an index field: one above the highest in use.
    std::int64_t nextIndex(const QString& sql, const std::vector<db::Value>& params = {}) const;

    const db::Database& m_db;
};

} // namespace refbooks
