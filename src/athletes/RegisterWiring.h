#pragma once

#include <QObject>

class AthleteRegister;

namespace athletes {

// Connects the register's controls to its parts: the list pane's signals,
// keys and mouse, the card's fields and lists (a change marks the card, Enter
// moves on as Tab does), and the card's buttons to its actions. Every
// handler runs under the register's guard.
class RegisterWiring : public QObject {
    Q_OBJECT
public:
    explicit RegisterWiring(AthleteRegister& reg);

    void connectList();
    void connectCard();
    void connectCardActions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AthleteRegister& r;
};

} // namespace athletes
