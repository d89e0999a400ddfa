#pragma once

#include <QObject>

#include <functional>

class QTabWidget;
class MainHooks;
struct MainState;

namespace athletes {

// The switching rule of the card's tab set SSTab1: the order-kind box shows
// on the orders tab only, the attendance tab hands the focus to its grid, and
// a changed card is asked about (on the card tab) before another tab shows.
class CardTabSwitch : public QObject {
    Q_OBJECT
public:
    // `showPicture3` shows or hides the toolbar's order-kind box.
    CardTabSwitch(QTabWidget* SSTab1, std::function<void(bool)> showPicture3, MainState& state,
                  MainHooks& hooks, std::function<void()> focusAttendanceGrid, QObject* parent = nullptr);

    // SSTab1's click: `tab` is now selected, `previous` was left.
    void SSTab1_Click(int tab, int previous);

private:
    QTabWidget* m_tabs;
    std::function<void(bool)> m_showPicture3;
    MainState& m_state;
    MainHooks& m_hooks;
    std::function<void()> m_focusGrid;
    int m_current = 0;
    bool m_asking = false;
};

} // namespace athletes
