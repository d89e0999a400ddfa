#include "platform/ui/KeyReleaseGate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {
namespace {
const char* const kName = "ui_KeyReleaseGate";
}

void KeyReleaseGate::install(QWidget* widget) {
    if (!widget)
        return;
    auto* gate = dynamic_cast<KeyReleaseGate*>(
        widget->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    if (!gate) {
        gate = new KeyReleaseGate(widget);
        gate->setObjectName(QLatin1String(kName));
    }
    // Installing again moves the filter to the front.
    widget->installEventFilter(gate);
}

bool KeyReleaseGate::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        m_pressed.insert(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!m_pressed.contains(key->key()))
            return true; // pressed elsewhere: this widget never sees it
        if (!key->isAutoRepeat())
            m_pressed.remove(key->key());
        break;
    }
    case QEvent::FocusOut:
        // Whatever is released after the focus went (into a message box or
        // another window) was not released here.
        m_pressed.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
