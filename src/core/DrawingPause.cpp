#include "core/DrawingPause.h"

#include <QWidget>

namespace core {

// updatesEnabled() is also false while only a parent holds drawing off; what
// was asked of the widget itself is WA_ForceUpdatesDisabled. Giving back the
// inherited "off" would set it on the widget for good.
DrawingPause::DrawingPause(QWidget* widget)
    : m_widget(widget), m_stoppedBefore(widget->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
    m_widget->setUpdatesEnabled(false);
}

DrawingPause::~DrawingPause() {
    if (!m_stoppedBefore)
        m_widget->setUpdatesEnabled(true);
}

} // namespace core
