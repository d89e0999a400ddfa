#pragma once

#include <QStringList>

class QWidget;

namespace testenv {

// What keeps `page` from being drawn on screen: every widget under it (and
// itself) whose drawing is switched off, and, when `target` is given, whether
// a paint event reaches it after an update (a scroll area's viewport for a
// grid or list). A grab would render even with drawing off; this asks the
// window system's way. Empty when the page is drawn. The page must be shown.
QStringList notDrawn(QWidget* page, QWidget* target = nullptr);

} // namespace testenv
