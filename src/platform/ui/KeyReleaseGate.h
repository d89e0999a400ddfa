#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace ui {

// Lets the release of Enter or Delete reach a widget only when the key's
// press reached that widget too. A message box closed with Enter takes the
// press and closes on it; the release then falls to whatever has the focus
// beneath, and a list or grid that acts on the release of Enter (or Delete)
// would open, step or clear something the user never pressed the key for.
// Every widget that acts on a key's release is guarded by it. The releases
// of other keys pass as they come: a typed letter's release may carry
// another key code than its press (remote sessions, on-screen keyboards), so
// a press is told by the acting key itself or by the keyboard's scan code,
// never by a letter's key code.
class KeyReleaseGate : public QObject {
public:
    // Guards `widget`; the gate belongs to the widget, and guarding it again
    // changes nothing but the gate's place among the widget's event filters.
    // Call it after installing any other event filter of the widget that acts
    // on releases: the filter installed last sees an event first.
    static void install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // Enter (the keypad's too) or Delete, as Key_Return or Key_Delete; 0 for another key.
    static int actingKey(int key);

    QSet<int> m_pressed;       // acting keys pressed in the widget and not yet released
    QSet<quint32> m_scanCodes; // keys of the keyboard pressed in it, where the system tells them
};

} // namespace ui
