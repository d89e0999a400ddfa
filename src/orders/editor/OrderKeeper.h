#pragma once

#include "orders/editor/SavedOrderHeader.h"

namespace orders {

class frmPrintOrder;

// The order editor's saving, duplicating, starting anew and loading of an
// order. A save that is refused or fails shows why and leaves the editor as
// it was; so does a "Yes" to the save question whose save did not go through.
class OrderKeeper {
public:
    explicit OrderKeeper(frmPrintOrder& window);

    // Saves as a new order or over the order held; true when it was stored.
    bool save();
    bool saveNew();
    bool saveOver();
    // Saves the order shown as a new copy and tells so.
    void duplicate();
    // "Приказ изменен. Сохранить изменения?" when the order has unsaved
    // changes: false when the user stays (Cancel, or a save that failed).
    bool askSave();
    void startNew();
    void openRegister();
    // Fills the editor with the saved order MainState::SavedKey.
    void load();

private:
    SavedOrderHeader header() const;

    frmPrintOrder& w;
    bool m_duplicating = false;
};

} // namespace orders
