#pragma once

#include <QMouseEvent>
#include <QToolButton>

namespace orders {

// The execute and cancel toggle of both order windows: down while the shown
// order is executed. Pressing it with any mouse button reports the press at once and
// never flips the state itself; its owner acts and sets the state.
// It has a picture of its own, and an executed order shows it plainly down:
// a ticked picture on a green, sunken face.
class ExecuteToggle : public QToolButton {
    Q_OBJECT
public:
    explicit ExecuteToggle(QWidget* parent = nullptr);

signals:
    void mouseDown();

protected:
    void nextCheckState() override {}
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        emit mouseDown();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace orders
