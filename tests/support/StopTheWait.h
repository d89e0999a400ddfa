#pragma once

#include <QObject>
#include <QTimer>

namespace testenv {

// Presses the wait box's "Остановить" as a user does, once the box shows.
class StopTheWait : public QObject {
public:
    StopTheWait();
    // Whether the box showed with its button, and it was pressed.
    bool pressed() const { return m_pressed; }

private:
    QTimer m_look;
    bool m_pressed = false;
};

} // namespace testenv
