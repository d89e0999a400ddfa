#pragma once

#include "refbooks/RefBookEditor.h"

namespace db {
class Database;
}

namespace refbooks {

// The sports grades editor (all sections): renames the eight short names and
// edits their full names; nothing is added or deleted.
class frmSetGrade : public RefBookEditor {
    Q_OBJECT
public:
    frmSetGrade(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent = nullptr);
    static void showModal(db::Database& database, MainState& state, MainHooks& hooks,
                          QWidget* parent = nullptr);
};

} // namespace refbooks
