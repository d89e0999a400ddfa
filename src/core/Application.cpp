#include "core/Application.h"

#include "core/ErrorReport.h"
#include "core/WindowRoom.h"
#include "platform/ui/Prompt.h"

#include <QThread>

namespace core {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    WindowRoom::fitTitles(this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const ErrorReport report = ErrorReport::ofCurrentException();
        // One box at a time: a failure in an event delivered while the box is
        // open (a repaint behind it) is only logged.
        if (m_reporting || QThread::currentThread() != thread()) {
            qWarning("%s", qPrintable(report.text()));
            return false;
        }
        m_reporting = true;
        try {
            ui::prompt().msgBox(report.text(), ui::Buttons::Ok, ui::Icon::Critical);
        } catch (...) {
            qWarning("%s", qPrintable(report.text()));
        }
        m_reporting = false;
        return false;
    }
}

} // namespace core
