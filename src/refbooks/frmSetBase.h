#pragma once

#include "refbooks/RefBookEditor.h"

namespace db {
class Database;
}

namespace refbooks {

// The training bases editor (all sections).
class frmSetBase : public RefBookEditor {
    Q_OBJECT
public:
    frmSetBase(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent = nullptr);
    // Returns the name the athlete card's base list should show after an add
    // from the card (frmMain.AddItem set), else an empty text.
    static QString showModal(db::Database& database, MainState& state, MainHooks& hooks,
                             QWidget* parent = nullptr);
};

} // namespace refbooks
