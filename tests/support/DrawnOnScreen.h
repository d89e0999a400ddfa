#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>

class QWidget;

namespace testenv {

// What keeps `page` from being drawn on screen: every widget under it (and
// itself) whose drawing is switched off, and, when `target` is given, whether
// a paint event reaches it after an update (a scroll area's viewport for a
// grid or list). A grab would render even with drawing off; this asks the
// window system's way. Empty when the page is drawn. The page must be shown.
QStringList notDrawn(QWidget* page, QWidget* target = nullptr);

// A text as a widget draws it: the characters, where the line of them
// begins and ends, its baseline, and the part of the widget it may draw into
// (its clip), in the widget's own coordinates. What shows of it on screen is
// what lies inside `visible`.
struct DrawnText {
    QString text;
    double left = 0;
    double right = 0;
    QRectF visible;
    double baseline = 0;
};

// What a window shows of `widget`: its rectangle clipped by every parent, in
// its own coordinates.
QRect shownPart(const QWidget* widget);

// The texts `widget` and its children draw, in the order they draw them, as
// their own painting draws them (a grab would give pixels only). With
// `children` false, those `widget` draws itself.
QList<DrawnText> drawnTexts(QWidget* widget, bool children = true);

} // namespace testenv
