/*
 * Makes a combo box ignore the user's mouse and keys without disabling it. apply() hangs one named
 * filter object on the combo and later only switches it, and isReadOnly() finds it by that name.
 * Changes made by code still work.
 */
#include "orders/execution/ComboReadOnly.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace orders {
namespace {
const char* const kGuard = "orders_ComboReadOnly";
}

void ComboReadOnly::apply(QComboBox* combo, bool readOnly) {
    if (!combo)
        return;
    auto* guard = combo->findChild<ComboReadOnly*>(QLatin1String(kGuard), Qt::FindDirectChildrenOnly);
    if (!guard) {
        // A combo that never had a filter is already writable.
        if (!readOnly)
            return;
        guard = new ComboReadOnly(combo); // owned by the combo
        guard->setObjectName(QLatin1String(kGuard));
        combo->installEventFilter(guard);
    }
    guard->m_active = readOnly;
}

bool ComboReadOnly::isReadOnly(const QComboBox* combo) {
    const auto* guard =
        combo ? combo->findChild<ComboReadOnly*>(QLatin1String(kGuard), Qt::FindDirectChildrenOnly) : nullptr;
    return guard && guard->m_active;
}

bool ComboReadOnly::eventFilter(QObject* watched, QEvent* event) {
    if (!m_active)
        return QObject::eventFilter(watched, event);
    // Returning true swallows the event before the combo sees it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab and Backtab pass, so the keyboard focus can still leave the combo.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace orders
