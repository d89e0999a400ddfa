#pragma once

#include "refbooks/CoachMail.h"
#include "refbooks/RefBookEditor.h"

namespace db {
class Database;
}

namespace refbooks {

// The coaches editor of the current section, with the letter to a coach.
class frmSetCoach : public RefBookEditor {
    Q_OBJECT
public:
    // `mail` stands for the mail windows; without it no letter can be sent.
    frmSetCoach(db::Database& database, MainState& state, MainHooks& hooks, CoachMail* mail = nullptr,
                QWidget* parent = nullptr);
    // Returns the name the athlete card's coach list should show after an add
    // from the card (frmMain.AddItem set), else an empty text.
    static QString showModal(db::Database& database, MainState& state, MainHooks& hooks,
                             CoachMail* mail = nullptr, QWidget* parent = nullptr);

private:
    CoachMail m_noMail;
};

} // namespace refbooks
