#pragma once

#include <QWidget>

namespace competitions {

// The splitter between two panes: a strip with the west-east sizing cursor
// that reports the press, each move (the mouse's x within the strip, in
// pixels) and the release; the window moves its drag bar and lays itself out.
class SplitterHandle : public QWidget {
    Q_OBJECT
public:
    explicit SplitterHandle(QWidget* parent = nullptr);

signals:
    void pressed();
    void moved(int x);
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace competitions
