#pragma once

#include <QObject>

class AthleteRegister;

namespace athletes {

// The filter's part of the register: the filter window and what it applies
// (the list, the status list and the expiry conditions of the card's marks),
// the reset button, and the clearing of the filter that a section switch does.
class RegisterFilters : public QObject {
    Q_OBJECT
public:
    explicit RegisterFilters(AthleteRegister& reg);

    // The filter window, after the save guard; the list follows when it is applied.
    void OpenFilter();
    // The list pane's reset button: the save guard, then DelFilters.
    void ResetFilter();
    void DelFilters();
    // DelFilters without its refill, for a caller that fills the list itself
    // right after: a section switch would otherwise build the list twice.
    void clearFilters();

private:
    AthleteRegister& r;
};

} // namespace athletes
