#pragma once

class QWidget;

namespace core {

// Holds a widget's drawing off while it lives, so that a rebuild is drawn
// once, when it is complete. It gives back only what it took: a widget that
// was drawn before is drawn again after, also when the guard began while a
// parent held drawing off for a moment (a tab set changing its page); a
// widget somebody else had explicitly stopped stays stopped.
class DrawingPause {
public:
    explicit DrawingPause(QWidget* widget);
    ~DrawingPause();
    DrawingPause(const DrawingPause&) = delete;
    DrawingPause& operator=(const DrawingPause&) = delete;

private:
    QWidget* m_widget;
    bool m_stoppedBefore;
};

} // namespace core
