#pragma once

#include "refbooks/CoachMail.h"

class SubsystemCalls;

// What the coaches editor's letter button reaches: the sender's stored mail
// account (the same test as the athlete card's mail button) and the mail
// windows, as the shell opens them.
class CoachMailWindows : public refbooks::CoachMail {
public:
    explicit CoachMailWindows(SubsystemCalls& calls) : m_calls(calls) {}

    bool CheckMail() override;
    // The mail window to the coach, with the name and address the editor shows.
    void showMailSingle(const QString& name, const QString& address) override;
    void showMailSet() override;

private:
    SubsystemCalls& m_calls;
};
