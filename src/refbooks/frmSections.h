#pragma once

#include "refbooks/RefBookEditor.h"

namespace db {
class Database;
}

namespace refbooks {

class SectionBook;

// The sports sections editor. After every add, rename and delete the main
// window's section list is rebuilt at once and the main window put back on its
// section (or on the first one, when its section was deleted).
class frmSections : public RefBookEditor {
    Q_OBJECT
public:
    frmSections(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent = nullptr);
    static void showModal(db::Database& database, MainState& state, MainHooks& hooks,
                          QWidget* parent = nullptr);

    void RefreshMain();

protected:
    void afterChange(Change change, const RefEntry& entry) override;

private:
    SectionBook& sections() const;
};

} // namespace refbooks
