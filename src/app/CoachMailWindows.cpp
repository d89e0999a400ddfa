/*
 * Passes the coaches editor's mail requests on to CardActions and SubsystemCalls; the
 * SubsystemCalls object must outlive this one.
 */
#include "app/CoachMailWindows.h"

#include "app/SubsystemCalls.h"
#include "athletes/CardActions.h"

bool CoachMailWindows::CheckMail() {
    return athletes::CardActions::CheckMail();
}

void CoachMailWindows::showMailSingle(const QString& name, const QString& address) {
    m_calls.openMailSingleTo(name, address);
}

void CoachMailWindows::showMailSet() {
    m_calls.openMailSet();
}
