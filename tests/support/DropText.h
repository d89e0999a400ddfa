#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace testenv {

// Drags `text` from outside the program onto `target` and drops it at `at`
// (the widget's coordinates), as the desktop delivers it: the drag enters,
// moves and drops. True when the target took the drop.
bool dropText(QWidget* target, const QString& text, QPoint at = QPoint(2, 2));

} // namespace testenv
