#pragma once

#include <QString>

class QEvent;
class QWidget;

namespace core {

// The tooltip of a box that may cut its text with "…": the tooltip its
// window gives it, and above it the whole text while the box cuts it.
class CutTip {
public:
    // Sets `box`'s tooltip for its text `whole`, cut or not.
    void show(QWidget* box, bool cut, const QString& whole);
    // Keeps the tooltip the window gives `box` (a ToolTipChange it did not
    // make itself); true when `event` was one.
    bool given(QWidget* box, const QEvent* event);

private:
    QString m_own;
    bool m_setting = false;
};

} // namespace core
