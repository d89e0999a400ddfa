#include "core/FixedWindow.h"

#include "core/WindowRoom.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace core {

void FixedWindow::setFlags(QWidget* window, CloseButton close) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    flags |= close == CloseButton::Shown ? Qt::WindowCloseButtonHint : Qt::CustomizeWindowHint;
    window->setWindowFlags(flags);
}

void FixedWindow::apply(QWidget* window) {
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (QLayout* layout = window->layout())
        layout->activate();
    // Not sized yet: the size it would take when shown.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QSize size = window->size().expandedTo(window->minimumSizeHint());
    // Its title reads whole in the title bar, as far as the screen has room
    // for it: a longer one (a long name in it) ends with "…" there.
    size.setWidth(std::max(size.width(),
                           std::min(WindowRoom::titleWidth(window), WindowRoom::available(window).width())));
    // Wrapped texts need more height the narrower the window is.
    if (QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    window->setFixedSize(size);
}

} // namespace core
