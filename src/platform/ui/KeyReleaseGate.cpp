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
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const int acting = actingKey(key->key()))
            m_pressed.insert(acting);
        if (key->nativeScanCode() != 0)
            m_scanCodes.insert(key->nativeScanCode());
        break;
    }
    case QEvent::KeyRelease: {
        // Only the keys that act on their release are gated. The release of
        // any other key passes: over a remote session, from an on-screen
        // keyboard or a keyboard without Cyrillic letters, a typed letter's
        // release often carries another key code than its press.
        const auto* key = static_cast<QKeyEvent*>(event);
        const quint32 scanCode = key->nativeScanCode();
        const int acting = actingKey(key->key());
        if (acting) {
            // Pressed here: the same acting key, or the same key of the
            // keyboard, whatever code its press carried.
            const bool pressedHere =
                m_pressed.contains(acting) || (scanCode != 0 && m_scanCodes.contains(scanCode));
            if (!pressedHere)
                return true; // pressed elsewhere: this widget never sees it
        }
        if (!key->isAutoRepeat()) {
            m_pressed.remove(acting);
            m_scanCodes.remove(scanCode);
        }
        break;
    }
    case QEvent::FocusOut:
        // Whatever is released after the focus went (into a message box or
        // another window) was not released here.
        m_pressed.clear();
        m_scanCodes.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

int KeyReleaseGate::actingKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's, one key for every widget guarded
        return Qt::Key_Return;
    case Qt::Key_Delete:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

} // namespace ui
