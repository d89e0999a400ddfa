/*
 * Reacts to a tab change by updating the order-kind box and the grid focus, then, if the card has
 * changes, goes back to the tab that was left, asks, and returns to the chosen one. Those moves
 * raise currentChanged again, and m_asking stops the nested calls from asking twice.
 */
#include "athletes/CardTabSwitch.h"

#include "core/MainHooks.h"
#include "core/MainState.h"

#include <QTabWidget>

namespace athletes {

CardTabSwitch::CardTabSwitch(QTabWidget* SSTab1, std::function<void(bool)> showPicture3, MainState& state,
                             MainHooks& hooks, std::function<void()> focusAttendanceGrid, QObject* parent)
    : QObject(parent), m_tabs(SSTab1), m_showPicture3(std::move(showPicture3)), m_state(state),
      m_hooks(hooks), m_focusGrid(std::move(focusAttendanceGrid)), m_current(SSTab1->currentIndex()) {
    // The signal carries just the new index, so m_current remembers the tab being left. It is
    // updated before the handler runs, because the handler's own tab moves re-enter here.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = m_current;
        m_current = tab;
        SSTab1_Click(tab, previous);
    });
}

void CardTabSwitch::SSTab1_Click(int tab, int previous) {
    if (m_showPicture3)
        m_showPicture3(tab == 1);
    if (tab == 5 && m_focusGrid)
        m_focusGrid();
    if (tab == 0 || !m_state.CardChanged || m_asking)
        return;
    // The question is asked on the card tab, then the chosen tab shows.
    m_asking = true;
    if (!m_state.Filling) {
        m_state.Filling = true;
        m_tabs->setCurrentIndex(previous);
    }
    core::AskSaveCard(m_state, m_hooks);
    m_state.Filling = false;
    m_state.CardChanged = false;
    m_tabs->setCurrentIndex(tab);
    m_asking = false;
}

} // namespace athletes
