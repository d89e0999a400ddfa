/*
 * Turns a press of the editor's toggle into an execute or cancel run of ExecutionFlow and keeps
 * the editor's lock in step with it. Check2_MouseDown picks the direction; WriteChanges and
 * RestorePrev each build a fresh flow from the stored context and options and hand it a callback.
 * The callbacks lead through LockOrder or UnLockOrder to setLocked, which updates the controls and
 * the shared OrderLocked flag.
 */
#include "orders/execution/OrderExecutionControls.h"

#include "core/MainState.h"
#include "orders/execution/ComboReadOnly.h"
#include "orders/execution/ExecutionTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace orders {

OrderExecutionControls::OrderExecutionControls(ExecutionFlow::Context context, Editor editor,
                                               ExecutionOptions options)
    : m_ctx(context), m_editor(std::move(editor)), m_options(std::move(options)) {}

const QStringList& OrderExecutionControls::readOnlyControls() {
    static const QStringList names{"Combo1",    "Combo8",    "Text3(0)",  "Text3(1)",  "Text4",
                                   "Text5",     "Text1",     "Text2",     "Combo6",    "Combo2(0)",
                                   "Combo2(1)", "Combo2(2)", "Combo2(3)", "Combo2(4)", "Combo9"};
    return names;
}

const QStringList& OrderExecutionControls::disabledControls() {
    static const QStringList names{"DTPicker1",   "DTPicker2",   "Command2(0)",    "Command2(1)",
                                   "Command2(2)", "Command2(5)", "Command2(6)",    "tlbSave",
                                   "tlbUpdate",   "mnuSave",     "mnuWriteChanges"};
    return names;
}

// The toggle's state is only read here; setLocked changes it. Without a window or a Check2 the
// press counts as an execute.
void OrderExecutionControls::Check2_MouseDown() {
    auto* toggle =
        m_editor.window ? m_editor.window->findChild<QAbstractButton*>(QStringLiteral("Check2")) : nullptr;
    if (toggle && toggle->isChecked())
        RestorePrev();
    else
        WriteChanges();
}

void OrderExecutionControls::WriteChanges() {
    ExecutionFlow::Execute request;
    request.window = OrderWindow::Editor;
    // An editor that supplies no listRows or number yields 0 rows and an empty number; save and
    // order are passed on even when unset.
    request.listRows = m_editor.listRows ? m_editor.listRows() : 0;
    request.number = m_editor.number ? m_editor.number() : QString();
    request.save = m_editor.save;
    request.order = m_editor.order;
    // The callback captures this, so these controls must still exist when the flow calls it.
    request.executed = [this] { LockOrder(); };
    ExecutionFlow(m_ctx, m_options).WriteChanges(request);
}

void OrderExecutionControls::RestorePrev() {
    ExecutionFlow(m_ctx, m_options).RestorePrev({OrderWindow::Editor, [this] { UnLockOrder(); }});
}

void OrderExecutionControls::LockOrder() {
    setLocked(true);
}

void OrderExecutionControls::UnLockOrder() {
    setLocked(false);
}

void OrderExecutionControls::setLocked(bool locked) {
    QWidget* w = m_editor.window;
    if (w) {
        if (auto* toggle = w->findChild<QAbstractButton*>(QStringLiteral("Check2"))) {
            toggle->setChecked(locked);
            toggle->setToolTip(locked ? ExecutionTexts::cancelTip() : ExecutionTexts::executeTip());
        }
        for (const QString& name : readOnlyControls()) {
            // A name not found gives null, which every cast below passes through as null, so that
            // control is skipped.
            QWidget* c = w->findChild<QWidget*>(name);
            if (auto* line = qobject_cast<QLineEdit*>(c))
                line->setReadOnly(locked);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
                plain->setReadOnly(locked);
            else if (auto* rich = qobject_cast<QTextEdit*>(c))
                rich->setReadOnly(locked);
            else if (auto* combo = qobject_cast<QComboBox*>(c))
                ComboReadOnly::apply(combo, locked);
        }
        for (const QString& name : disabledControls()) {
            // A QAction is not a QWidget, so commands need a lookup of their own before the widget
            // one.
            if (QAction* a = w->findChild<QAction*>(name))
                a->setEnabled(!locked);
            else if (QWidget* c = w->findChild<QWidget*>(name))
                c->setEnabled(!locked);
        }
    }
    // Set even when there is no window, so the shared state still follows the lock.
    m_ctx.state.frmPrintOrder.OrderLocked = locked;
}

} // namespace orders
