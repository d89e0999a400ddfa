/*
 * Takes an execute or cancel request through a chain of early exits: each one returns false before
 * the next step, and the windows' own callbacks run only after the database work has succeeded.
 * The state shared between the two paths is SavedKey: an execution reads it for the editor and
 * sets it for the register, and a cancel takes it as the order to undo. Database errors end in a
 * message box, with no refresh of the main window.
 */
#include "orders/execution/ExecutionFlow.h"

#include "core/AppError.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/WebLinks.h"
#include "orders/execution/SnapshotFields.h"
#include "platform/ui/Prompt.h"

namespace orders {

ExecutionFlow::ExecutionFlow(Context context, ExecutionOptions options)
    : m_ctx(context), m_options(std::move(options)) {}

// Builds a new OrderExecution for each run, so its write counter and kept statements never outlive
// one execution or cancel. The window decides writeBaseTo, whatever the options passed to the
// constructor said.
OrderExecution ExecutionFlow::execution(OrderWindow window) const {
    ExecutionOptions options = m_options;
    options.writeBaseTo = window == OrderWindow::Editor;
    return OrderExecution(m_ctx.database, options);
}

void ExecutionFlow::failed(int number, const QString& description) {
    ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(number).arg(description), ui::Buttons::Ok,
                        ui::Icon::Critical);
}

bool ExecutionFlow::WriteChanges(const Execute& request) {
    if (!request.order)
        return false;
    const bool editor = request.window == OrderWindow::Editor;
    MainState& s = m_ctx.state;
    if (editor) {
        if (const auto why = ExecutionTexts::editorRefusal(request.listRows, request.number)) {
            ui::prompt().msgBox(*why, ui::Buttons::Ok,
                                ExecutionTexts::editorRefusalIsWarning(request.listRows)
                                    ? ui::Icon::Warning
                                    : ui::Icon::Information);
            return false;
        }
        // Only a stored order can be executed: its snapshots and history
        // rows carry its key.
        if ((s.NewOrder || s.frmPrintOrder.HaveToSave) && (!request.save || !request.save()))
            return false;
        // The state is read again after the save callback: even when it reports success, a new
        // order or an empty key stops the execution here.
        if (s.NewOrder || s.SavedKey.isEmpty())
            return false;
    } else if (const auto why = ExecutionTexts::registerRefusal(request.number)) {
        ui::prompt().msgBox(*why, ui::Buttons::Ok, ui::Icon::Information);
        return false;
    }

    if (ui::prompt().msgBox(ExecutionTexts::confirmation(request.window), ui::Buttons::YesNo,
                            ui::Icon::Question) != ui::Answer::Yes)
        return false;

    // The order is fetched only after the save and the question, so it holds what was stored and
    // not what stood in the window before.
    ExecutionOrder order = request.order();
    if (editor)
        order.key = s.SavedKey;
    else
        s.SavedKey = order.key;
    order.section = s.SectionKEY;

    if (!SnapshotFields::changesAthletes(order.kind)) {
        ui::prompt().msgBox(ExecutionTexts::noSettings(core::WebLinks::read().supportMail), ui::Buttons::Ok,
                            ui::Icon::Information);
        return false;
    }
    // The same check runs again inside execute, which throws on it; asking first turns the refusal
    // into a plain warning instead of an error box.
    if (const auto why = OrderExecution::refusal(order)) {
        ui::prompt().msgBox(*why, ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }

    int changed = 0;
    try {
        changed = execution(request.window).execute(order);
    } catch (const db::Error& e) {
        failed(e.code(), e.message());
        return false;
    } catch (const core::AppError& e) {
        failed(e.number(), e.description());
        return false;
    }

    const QString message = ExecutionTexts::executed(changed);
    // The editor tells the count before the lists are refreshed and its callback runs; the
    // register tells it after both, when its row already shows the new state.
    if (editor)
        ui::prompt().msgBox(message, ui::Buttons::Ok, ui::Icon::Information);
    m_ctx.hooks.FillList();
    m_ctx.hooks.FillCard();
    if (request.executed)
        request.executed();
    if (!editor)
        ui::prompt().msgBox(message, ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

bool ExecutionFlow::RestorePrev(const Cancel& request) {
    if (ui::prompt().msgBox(ExecutionTexts::cancelQuestion(), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return false;

    int restored = 0;
    try {
        // The key comes from the shared state and not from the request, so SavedKey must name the
        // order to undo when this is called.
        restored = execution(request.window).cancel(m_ctx.state.SavedKey);
    } catch (const db::Error& e) {
        failed(e.code(), e.message());
        return false;
    }

    const QString message = ExecutionTexts::cancelled(restored);
    const bool editor = request.window == OrderWindow::Editor;
    if (editor)
        ui::prompt().msgBox(message, ui::Buttons::Ok, ui::Icon::Information);
    m_ctx.hooks.FillList();
    m_ctx.hooks.FillCard();
    if (request.cancelled)
        request.cancelled();
    if (!editor)
        ui::prompt().msgBox(message, ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

} // namespace orders
