#include "core/MouseWheelHook.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace core {
namespace {
const char* const kHooked = "velkoraWheelHooked";
}

MouseWheelHook& MouseWheelHook::instance() {
    static MouseWheelHook hook;
    return hook;
}

void MouseWheelHook::HookMouseWheel(QAbstractScrollArea* grid) {
    if (!grid || isHooked(grid))
        return;
    // Wheel events reach the viewport first; the scroll area sees only what
    // the viewport passes on.
    grid->viewport()->installEventFilter(&instance());
    grid->setProperty(kHooked, true);
}

void MouseWheelHook::UnhookMouseWheel(QAbstractScrollArea* grid) {
    if (!grid || !isHooked(grid))
        return;
    grid->viewport()->removeEventFilter(&instance());
    grid->setProperty(kHooked, false);
}

bool MouseWheelHook::isHooked(const QAbstractScrollArea* grid) {
    return grid && grid->property(kHooked).toBool();
}

bool MouseWheelHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    auto* grid = qobject_cast<QAbstractScrollArea*>(watched->parent());
    if (!grid)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    // A sideways wheel, or the empty begin and end messages of a touchpad
    // gesture, are no turn of the wheel: the grid handles them itself.
    if (delta == 0)
        return false;
    // A turn towards the user (negative) scrolls down, away from the user up.
    const auto action =
        delta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = 0; i < 3; ++i)
        grid->verticalScrollBar()->triggerAction(action);
    return true;
}

} // namespace core
