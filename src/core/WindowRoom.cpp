#include "core/WindowRoom.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace core {
namespace {

// The frame of the window's owner where it has one on the screen: the same
// window manager puts the same frame round its windows.
QSize frameOf(const QWidget* window) {
    QSize frame = WindowRoom::frameAllowance();
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w->isVisible()) {
            frame = frame.expandedTo(w->frameGeometry().size() - w->geometry().size());
            break;
        }
    }
    return frame;
}

} // namespace

QSize WindowRoom::available(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return (screen->availableGeometry().size() - frameOf(window)).expandedTo(QSize(0, 0));
}

QSize WindowRoom::bounded(const QWidget* window, const QSize& designed) {
    return designed.boundedTo(available(window));
}

void WindowRoom::resize(QWidget* window, const QSize& designed) {
    window->resize(bounded(window, designed.expandedTo(QSize(titleWidth(window), 0))));
}

void WindowRoom::widenToContents(QWidget* window) {
    // A layout keeps what each widget asked for until the widget says it
    // changed; a list filled before its window was first shown has not.
    for (QWidget* child : window->findChildren<QWidget*>())
        child->updateGeometry();
    if (QLayout* layout = window->layout())
        layout->invalidate();
    if (const int wanted = window->sizeHint().width(); wanted > window->width())
        window->resize(bounded(window, QSize(wanted, window->height())));
}

void WindowRoom::fitTitle(QWidget* window) {
    const int title = std::min(titleWidth(window), available(window).width());
    if (window->width() >= title)
        return;
    // A window of fixed size keeps it fixed at its new width.
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(title);
    else
        window->resize(title, window->height());
    if (!window->isVisible())
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveLeft(std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width())));
    window->move(frame.topLeft());
}

namespace {

class TitleFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !window->isVisible())
            return false;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Window || type == Qt::Dialog)
            WindowRoom::fitTitle(window);
        return false;
    }
};

} // namespace

void WindowRoom::fitTitles(QObject* application) {
    application->installEventFilter(new TitleFit(application));
}

int WindowRoom::titleWidth(const QWidget* window) {
    // Room for the system menu, minimise, maximise and close buttons.
    constexpr int kButtons = 110;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kButtons;
}

} // namespace core
