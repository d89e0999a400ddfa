#pragma once

#include "athletes/OrderOffer.h"

#include <QObject>
#include <QString>

#include <cstdint>

class AthleteRegister;

namespace athletes {

// The card's part of the register: showing the selected athlete
// (`FillCard`), storing the card (`SaveCard` and the question before its
// edits are left), the picks in the card's lists with their order offers, the
// manual entry of orders, the card's reference lists and the status bar.
class RegisterCard : public QObject {
    Q_OBJECT
public:
    explicit RegisterCard(AthleteRegister& reg);

    void FillCard();
    bool SaveCard();
    bool AskSaveCard();
    // Before the card leaves its athlete: its edits, then the diary's.
    bool SavePending();
    void Combo1_GotFocus(int index);
    void Combo1_Click(int index);
    void Check1_Click(int index);
    // A name just added in a reference book opened from the card's shortcut.
    void showAddedName(int list, const QString& name, std::int64_t athlete);
    void FillCardLists();
    void FillOrderKinds();
    void Labels();

    // The positions of the group, coach and grade lists, as an order offer takes them.
    OrderOffer::Lists listPositions() const;
    // Asks `question`; Yes opens the order editor preset from the card.
    void offerOrder(const QString& question);
    // The name box's colour follows the tick of the selected row.
    void colourNameBox();

private:
    void setStatusPanel(int panel, const QString& text);

    AthleteRegister& r;
};

} // namespace athletes
