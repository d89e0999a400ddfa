#include "core/FixedWindow.h"

#include <QLayout>
#include <QWidget>

namespace core {

void FixedWindow::apply(QWidget* window) {
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (QLayout* layout = window->layout())
        layout->activate();
    // Not sized yet: the size it would take when shown.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    window->setFixedSize(window->size().expandedTo(window->minimumSizeHint()));
}

} // namespace core
