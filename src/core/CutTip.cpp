/*
 * Merges a window's own tooltip with the whole of a cut text.
 */
#include "core/CutTip.h"

#include <QEvent>
#include <QWidget>

namespace core {

void CutTip::show(QWidget* box, bool cut, const QString& whole) {
    QString tip = m_own;
    if (cut)
        tip = m_own.isEmpty() ? whole : whole + u'\n' + m_own;
    if (tip == box->toolTip())
        return;
    // setToolTip sends ToolTipChange before it returns; the flag stops given() from keeping the
    // merged text as m_own.
    m_setting = true;
    box->setToolTip(tip);
    m_setting = false;
}

bool CutTip::given(QWidget* box, const QEvent* event) {
    if (event->type() != QEvent::ToolTipChange || m_setting)
        return false;
    m_own = box->toolTip();
    return true;
}

} // namespace core
