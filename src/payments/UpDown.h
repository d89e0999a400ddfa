#pragma once

#include <QWidget>

class QToolButton;

namespace payments {

// A spinner without a box of its own: two arrow buttons that step a value
// within a range; the box beside it shows the value.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& name, int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value); // clamped to the range
    void stepUp() { setValue(m_value + 1); }
    void stepDown() { setValue(m_value - 1); }

signals:
    void changed(int value);

private:
    int m_min;
    int m_max;
    int m_value;
};

} // namespace payments
