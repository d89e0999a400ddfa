#include "core/WindowRoom.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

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

void WindowRoom::fitTitle(QWidget* window) {
    if (const int title = titleWidth(window); window->width() < title)
        window->resize(bounded(window, QSize(title, window->height())));
}

int WindowRoom::titleWidth(const QWidget* window) {
    // Room for the system menu, minimise, maximise and close buttons.
    constexpr int kButtons = 110;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kButtons;
}

} // namespace core
