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

    // Where a saved order is loaded from. The data file: the editor's own
    // loading, on top of what the start-up chose (the kind is set quietly,
    // a missing field leaves its box, the card athlete's row is selected).
    // The register: into an editor that may show another order (the kind is
    // chosen first as the user would, every field is written, the first row
    // is selected, the lock follows the order).
    enum class From { DataFile, Register };
    // Fills the editor with the saved order MainState::SavedKey.
    void load(From from);

    // The header as the editor shows it, as typed (what a save stores once
    // trimmed, and what the Word document prints).
    SavedOrderHeader header() const;

private:
    frmPrintOrder& w;
    bool m_duplicating = false;
};

} // namespace orders
