#include "comm/SendingWait.h"

#include "comm/Mailer.h"
#include "core/frmWait.h"

#include <QApplication>

namespace comm {

SendingWait::SendingWait(Mailer& mailer, QWidget* owner)
    : m_mailer(mailer), m_wait(std::make_unique<frmWait>(owner)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_wait->setMax(0); // a busy bar: how long a server takes is not known
    m_wait->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_mailer.whileSending = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

SendingWait::~SendingWait() {
    m_mailer.whileSending = nullptr;
    m_wait->close();
    QApplication::restoreOverrideCursor();
}

} // namespace comm
