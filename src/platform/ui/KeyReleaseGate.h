#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace ui {

// Lets a key's release reach a widget only when the key's press reached that
// widget too. A message box closed with Enter takes the press and closes on
// it; the release then falls to whatever has the focus beneath, and a list or
// grid that acts on the release of Enter (or Delete) would open, step or clear
// something the user never pressed the key for. Every widget that acts on a
// key's release is guarded by it.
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

    QSet<int> m_pressed; // keys pressed in the widget and not yet released
};

} // namespace ui
