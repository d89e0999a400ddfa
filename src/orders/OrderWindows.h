#pragma once

#include "core/Settings.h"
#include "platform/db/Database.h"

#include <functional>

struct MainState;
class MainHooks;
class frmMenuPic;
class QWidget;

namespace orders {

class frmPrintOrder;
class RegisterCalls;

// The order windows as the program opens them, each modal over its caller:
// the order editor as the hand-over variables say, and the register of
// saved orders. Here they reach each other: the register opens the editor
// on its order or on a new one and makes the Word documents; the editor's
// own (hidden) register command opens a register that works on that editor
// (its Open and New fill the editor and close the register) instead of
// opening a second editor over the first.
class OrderWindows {
public:
    struct Context {
        const db::Database& database;
        MainState& state;
        MainHooks& hooks;
        frmMenuPic* menus = nullptr; // the popup host; none in some tests
        core::Look tablesLook;       // the look of the main window's tables
        bool toolbarFlat = true;     // the main tool bar's button style
    };

    explicit OrderWindows(Context context) : m_ctx(context) {}

    // frmPrintOrder as the hand-over variables say (NewOrder, FromCombo with
    // the card's positions, LoadOrd with SavedKey).
    void openEditor(QWidget* parent) const;
    // frmOpenOrder from the main window.
    void openRegister(QWidget* parent) const;
    // frmOpenOrder over `editor`, working on it.
    void openRegister(frmPrintOrder& editor) const;
    // Gives an editor its register command.
    void wire(frmPrintOrder& editor) const;

private:
    class Calls;

    void showEditor(QWidget* parent, const std::function<void(frmPrintOrder&)>& loaded) const;
    void showRegister(RegisterCalls& calls, QWidget* parent) const;

    Context m_ctx;
};

} // namespace orders
