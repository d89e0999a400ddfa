/*
 * Looks through the top-level windows every 20 ms and clicks the stop button of the first visible
 * frmWait that shows it, once.
 */
#include "support/StopTheWait.h"

#include "core/frmWait.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace testenv {

StopTheWait::StopTheWait() {
    QObject::connect(&m_look, &QTimer::timeout, this, [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<frmWait*>(window);
            if (!wait || !wait->isVisible() || !wait->cmdStop->isVisible())
                continue;
            // Stopped before the click, whose handlers may run an event loop that would fire this
            // timer again.
            m_look.stop();
            m_pressed = true;
            QTest::mouseClick(wait->cmdStop, Qt::LeftButton);
            return;
        }
    });
    m_look.start(20);
}

} // namespace testenv
