#pragma once

#include "orders/execution/ExecutionFlow.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace orders {

// The order editor's side of executing and cancelling: what its execute
// toggle Check2, its menu item mnuWriteChanges (and the hidden tlbUpdate and
// Command2(5)) run, and the lock of an executed order. The editor hands over
// what only it knows; the controls are found on it by their names.
class OrderExecutionControls {
public:
    struct Editor {
        QWidget* window = nullptr;       // the editor
        std::function<int()> listRows;   // every row of its order list
        std::function<QString()> number; // the number box Text2 as typed
        // mnuSave_Click: true when the order was stored.
        std::function<bool()> save;
        // The order as the editor shows it: kind (Combo1's position) and its
        // name, number, date (DTPicker1) and the order list's rows.
        std::function<ExecutionOrder()> order;
    };

    OrderExecutionControls(ExecutionFlow::Context context, Editor editor, ExecutionOptions options = {});

    // The press of the toggle, by any mouse button: executes the order when
    // the toggle is up, cancels it when it is down.
    void Check2_MouseDown();
    void WriteChanges();
    void RestorePrev();

    // The lock of an executed order and its reverse: the toggle and its tip,
    // the order's fields read-only, the dates, list buttons, save and execute
    // commands disabled, OrderLocked.
    void LockOrder();
    void UnLockOrder();

    // The controls the lock makes read-only, and those it disables.
    static const QStringList& readOnlyControls();
    static const QStringList& disabledControls();

private:
    void setLocked(bool locked);

    ExecutionFlow::Context m_ctx;
    Editor m_editor;
    ExecutionOptions m_options;
};

} // namespace orders
