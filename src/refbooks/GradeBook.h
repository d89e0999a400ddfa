#pragma once

#include "refbooks/RefBook.h"

namespace refbooks {

// The eight sports grades, shared by all sections. Their short names are kept
// by athletes and undo snapshots; saved order lines keep a grade by its index
// and full name, which a rename leaves alone.
class GradeBook : public RefBook {
public:
    explicit GradeBook(const db::Database& database) : RefBook(database) {}

    std::vector<RefEntry> entries() const override;
    // The question counts athletes and the saved order lines holding the
    // grade's index; snapshots alone never ask.
    Uses renameUses(const RefEntry& entry) const override;
    void rename(const RefEntry& entry, const QString& newName) override;

    // GRADE_SET_NAME, the full name for orders.
    std::optional<QString> fullName(const RefEntry& entry) const;
    void saveFullName(const RefEntry& entry, const QString& fullName) const;
    static QString emptyFullNameMessage();
};

} // namespace refbooks
