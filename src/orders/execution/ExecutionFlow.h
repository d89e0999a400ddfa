#pragma once

#include "orders/execution/ExecutionOrder.h"
#include "orders/execution/ExecutionTexts.h"
#include "orders/execution/OrderExecution.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>

struct MainState;
class MainHooks;

namespace orders {

// Executing and cancelling an order as the user does it from either order
// window: the window's checks, the question, the work (OrderExecution, one
// transaction), the count message and the refresh of the main window, each
// in the order of the window it is started from. The window hands over what
// differs: where the order comes from, the editor's save, and its own final
// steps (the editor's lock; the register's row status and toggle).
class ExecutionFlow {
public:
    struct Context {
        const db::Database& database;
        MainState& state;
        MainHooks& hooks;
    };

    struct Execute {
        OrderWindow window = OrderWindow::Editor;
        // What the checks look at. Editor: every row of its order list and
        // the number box as typed. Register: the selected order's number.
        int listRows = 0;
        QString number;
        // Editor: stores the order when it is new or changed; false when it
        // was not stored (refused or failed), which stops the execution.
        std::function<bool()> save;
        // The order as it stands once saved. The editor's key is SavedKey;
        // the register's key goes into SavedKey after the question.
        std::function<ExecutionOrder()> order;
        // The window's own steps once the order is executed.
        std::function<void()> executed;
    };

    struct Cancel {
        OrderWindow window = OrderWindow::Editor;
        // The window's own steps once the order is cancelled.
        std::function<void()> cancelled;
    };

    explicit ExecutionFlow(Context context, ExecutionOptions options = {});

    // WriteChanges of either window; true when the order was executed.
    bool WriteChanges(const Execute& request);
    // RestorePrev of either window for the order SavedKey; true when it was
    // cancelled.
    bool RestorePrev(const Cancel& request);

private:
    OrderExecution execution(OrderWindow window) const;
    static void failed(int number, const QString& description);

    Context m_ctx;
    ExecutionOptions m_options;
};

} // namespace orders
