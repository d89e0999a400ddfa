#include "orders/OrderWindows.h"

#include "core/MainState.h"
#include "orders/OrderDocuments.h"
#include "orders/editor/SavedOrders.h"
#include "orders/editor/frmPrintOrder.h"
#include "orders/execution/RegisterCalls.h"
#include "orders/execution/frmOpenOrder.h"

namespace orders {

// What the register reaches: a new editor over it, or the editor it was
// opened from.
class OrderWindows::Calls : public RegisterCalls {
public:
    Calls(const OrderWindows& windows, frmPrintOrder* editor) : m_windows(windows), m_editor(editor) {}

    void openSavedOrder(QWidget* over) override {
        if (m_editor) {
            m_editor->loadFromRegister();
            handOver(over);
        } else {
            m_windows.showEditor(over, [](frmPrintOrder& w) { w.loadFromRegister(); });
        }
    }
    void openNewOrder(QWidget* over) override {
        if (m_editor) {
            m_editor->mnuNewOrder_Click();
            handOver(over);
        } else {
            m_windows.m_ctx.state.NewOrder = true;
            m_windows.showEditor(over, [](frmPrintOrder& w) { w.mnuNewOrder_Click(); });
        }
    }
    void makeOrder(const QString& selectedKey, const QStringList& tickedKeys, QWidget*) override {
        OrderDocuments::makeRegisterDocument(m_windows.m_ctx.database, selectedKey, tickedKeys);
    }

    // The editor took an order from the register.
    bool handedOver() const { return m_handedOver; }

private:
    // The editor beneath shows the order: the register has done its part.
    void handOver(QWidget* over) {
        m_handedOver = true;
        if (over)
            over->close();
    }

    const OrderWindows& m_windows;
    frmPrintOrder* m_editor;
    bool m_handedOver = false;
};

void OrderWindows::showEditor(QWidget* parent, const std::function<void(frmPrintOrder&)>& loaded) const {
    frmPrintOrder::Context context{m_ctx.database, m_ctx.state, m_ctx.hooks};
    context.menus = m_ctx.menus;
    context.tablesLook = m_ctx.tablesLook;
    context.toolbarFlat = m_ctx.toolbarFlat;
    frmPrintOrder::showModal(context, parent, [this, &loaded](frmPrintOrder& w) {
        wire(w);
        if (loaded)
            loaded(w);
    });
}

void OrderWindows::showRegister(RegisterCalls& calls, QWidget* parent) const {
    frmOpenOrder::showModal({m_ctx.database,
                             m_ctx.state,
                             m_ctx.hooks,
                             calls,
                             m_ctx.menus,
                             m_ctx.tablesLook,
                             m_ctx.toolbarFlat,
                             {}},
                            parent);
}

void OrderWindows::openEditor(QWidget* parent) const {
    showEditor(parent, {});
}

void OrderWindows::openRegister(QWidget* parent) const {
    Calls calls(*this, nullptr);
    showRegister(calls, parent);
}

void OrderWindows::openRegister(frmPrintOrder& editor) const {
    MainState& s = m_ctx.state;
    const QString key = s.SavedKey;
    const bool isNew = s.NewOrder;
    Calls calls(*this, &editor);
    showRegister(calls, &editor);
    if (calls.handedOver())
        return;
    // The register makes every order it selects SavedKey, and may have
    // executed, cancelled or deleted the editor's own order: the editor
    // goes on with its order as it now stands, so that a save never writes
    // over another order or over an executed one.
    s.SavedKey = key;
    s.NewOrder = isNew;
    if (!isNew) {
        if (const auto stored = SavedOrders(m_ctx.database).header(key))
            s.frmPrintOrder.OrderLocked = stored->executed;
        else
            s.NewOrder = true; // deleted there: the next save stores it anew
    }
    editor.StBar();
}

void OrderWindows::wire(frmPrintOrder& editor) const {
    editor.setRegisterOpener([this, &editor] { openRegister(editor); });
}

} // namespace orders
