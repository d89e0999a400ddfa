#pragma once

#include "refbooks/RefBookEditor.h"

namespace db {
class Database;
}

namespace refbooks {

// The groups editor of the current section.
class frmSetGroup : public RefBookEditor {
    Q_OBJECT
public:
    frmSetGroup(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent = nullptr);
    // Returns the name the athlete card's group list should show after an add
    // from the card (frmMain.AddItem set), else an empty text.
    static QString showModal(db::Database& database, MainState& state, MainHooks& hooks,
                             QWidget* parent = nullptr);
};

} // namespace refbooks
