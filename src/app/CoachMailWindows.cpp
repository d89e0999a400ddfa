#include "app/CoachMailWindows.h"

#include "app/SubsystemCalls.h"
#include "athletes/CardActions.h"

bool CoachMailWindows::CheckMail() {
    return athletes::CardActions::CheckMail();
}

void CoachMailWindows::showMailSingle(const QString&, const QString&) {
    m_calls.openMailSingle();
}

void CoachMailWindows::showMailSet() {
    m_calls.openMailSet();
}
