#include "app/ColumnFill.h"

#include <QEvent>
#include <QWidget>

namespace app {

void ColumnFill::attach(QWidget* view, std::function<void()> rule) {
    // A view built into a window already laid out has had its size already.
    if (view->isVisible())
        rule();
    view->installEventFilter(new ColumnFill(view, std::move(rule)));
}

bool ColumnFill::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        m_rule();
    return false;
}

} // namespace app
