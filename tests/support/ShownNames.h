#pragma once

#include <QList>
#include <QStringList>

class QPoint;
class QWidget;

namespace testenv {

// Where a window shows one of `names` (texts a user typed: groups, coaches,
// athletes, kinds ...) other than the program's one way: the line that holds
// the name begins and ends inside the part of its widget the window shows,
// the name is read from its first letter, whole or ending with "…", and where
// it is cut the tooltip there holds it whole. A name is known by its first
// letters, so a name cut without "…" is found too. Boxes the user types a
// document into (their text scrolls) and widgets inside `leftOut` are not
// looked at. Each entry names the widget, the fault and the line it draws.
QStringList cutNames(QWidget* root, const QStringList& names, const QList<const QWidget*>& leftOut = {});

// The tooltip `w` shows for a rest of the mouse at `at` (its own
// coordinates), empty when it shows none.
QString tooltipAt(QWidget* w, QPoint at);

} // namespace testenv
