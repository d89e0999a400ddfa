#pragma once

#include <QWidget>

// The grip between the main window's two panes. It has no picture of its own;
// it tells its owner where the mouse went, in pixels from its own left edge.
// Any mouse button starts a drag.
class SplitterGrip : public QWidget {
    Q_OBJECT
public:
    explicit SplitterGrip(QWidget* parent = nullptr);

signals:
    void pressed();
    void moved(int x);
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
