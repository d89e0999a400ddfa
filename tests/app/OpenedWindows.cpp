#include "OpenedWindows.h"

#include "core/WindowRoom.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLayout>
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
        // Every layout settled, parents first: one that a child's change put
        // out of date waits its turn in the event loop, which a user never
        // sees but a look now would.
        QList<QWidget*> widgets{now};
        widgets << now->findChildren<QWidget*>();
        for (QWidget* w : widgets)
            if (QLayout* layout = w->layout())
                layout->activate();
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
    const auto larger = [&found, room](const char* what, QSize size) {
        if (size.width() > room.width() || size.height() > room.height())
            found << QStringLiteral("%1 %2 x %3, the screen leaves %4 x %5")
                         .arg(QLatin1String(what))
                         .arg(size.width())
                         .arg(size.height())
                         .arg(room.width())
                         .arg(room.height());
    };
    larger("opens at", window.size());
    larger("its least size is", window.minimumSize().expandedTo(window.minimumSizeHint()));
    // Where a long name makes the title wider than the screen, the window
    // manager ends it with "…" in a window as wide as the room.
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
