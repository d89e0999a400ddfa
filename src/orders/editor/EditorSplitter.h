#pragma once

#include <QWidget>

namespace orders {

// The grip between the order editor's two lower lists. It has no picture; it
// tells its owner where the mouse went, in pixels from its own left edge.
class EditorSplitter : public QWidget {
    Q_OBJECT
public:
    explicit EditorSplitter(QWidget* parent = nullptr);

signals:
    void pressed();
    void moved(int x);
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace orders
