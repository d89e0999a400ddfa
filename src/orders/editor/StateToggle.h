#pragma once

#include <QToolButton>

namespace orders {

// A button that shows a state the program sets (the execute toggle: up for
// an order not executed, down for an executed one). Pressing it never flips
// the state by itself; its owner acts on the press and sets the state.
class StateToggle : public QToolButton {
    Q_OBJECT
public:
    explicit StateToggle(QWidget* parent = nullptr) : QToolButton(parent) { setCheckable(true); }

protected:
    void nextCheckState() override {}
};

} // namespace orders
