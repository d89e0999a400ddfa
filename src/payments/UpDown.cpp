/*
 * Stacks two auto-repeating arrow buttons whose clicks step the value. Both steps go through
 * setValue(), the one place that limits the value and emits changed(); the value starts at the
 * minimum.
 */
#include "payments/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace payments {

UpDown::UpDown(const QString& name, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_min(minimum), m_max(maximum), m_value(minimum) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* button = new QToolButton(this);
        button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, up ? &UpDown::stepUp : &UpDown::stepDown);
    }
}

void UpDown::setValue(int value) {
    value = std::clamp(value, m_min, m_max);
    // A button held down at the end of the range emits nothing, and a listener that writes the
    // same value back starts no loop.
    if (value == m_value)
        return;
    m_value = value;
    emit changed(m_value);
}

} // namespace payments
