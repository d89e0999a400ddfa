#include "OpenedWindows.h"

#include "core/WindowRoom.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace opened {

bool whileShown(const std::function<void()>& open, const std::function<void(QWidget&)>& look) {
    QWidget* before = QApplication::activeModalWidget();
    bool seen = false;
    // Waits for the window the command shows, lets it lay itself out and
    // fill its lists (and their columns), looks, and closes it.
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        QWidget* now = QApplication::activeModalWidget();
        if (!now || now == before || !now->isVisible())
            return;
        poll->stop();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        seen = true;
        look(*now);
        now->hide();
    });
    poll->start();
    open();
    // Some commands open their window a timer's tick later. The wait ends
    // when it is seen; only a window that never comes waits out the minute.
    QElapsedTimer waited;
    waited.start();
    while (!seen && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    delete poll;
    return seen;
}

QStringList faults(const QWidget& window, const QList<const QWidget*>& leftOut) {
    QStringList found;
    const QSize room = core::WindowRoom::available(&window);
    if (window.width() > room.width() || window.height() > room.height())
        found << QStringLiteral("opens at %1 x %2, the screen leaves %3 x %4")
                     .arg(window.width())
                     .arg(window.height())
                     .arg(room.width())
                     .arg(room.height());
    // Where a long name makes the title wider than the screen, the window
    // manager ends it with "…" in a window as wide as the room.
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    if (least.width() > room.width() || least.height() > room.height())
        found << QStringLiteral("its least size is %1 x %2, the screen leaves %3 x %4")
                     .arg(least.width())
                     .arg(least.height())
                     .arg(room.width())
                     .arg(room.height());
    if (const int title = std::min(core::WindowRoom::titleWidth(&window), room.width());
        window.width() < title)
        found << QStringLiteral("the title \"%1\" needs %2 > %3")
                     .arg(window.windowTitle())
                     .arg(title)
                     .arg(window.width());
    if (const QScreen* screen = window.screen();
        screen && !screen->availableGeometry().contains(window.geometry()))
        found << QStringLiteral("partly off the screen");
    for (const QDateEdit* picker : window.findChildren<QDateEdit*>())
        if (picker->calendarPopup() && picker->calendarWidget()->locale().language() != QLocale::Russian)
            found << QStringLiteral("%1: the calendar is not in Russian").arg(picker->objectName());
    found << testenv::cutTexts(&window, leftOut);
    return found;
}

} // namespace opened
