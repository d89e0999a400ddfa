#pragma once

#include "diary/DiaryLinks.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

class MainHooks;
struct MainState;

namespace diary {

// What every diary page works with: the main window's shared variables, its
// data file and refreshes, the links to the rest of the main window, and the
// athlete whose diary is shown (DiaryGirlID).
class DiaryContext {
public:
    DiaryContext(MainState& mainState, const db::Database& dataFile, MainHooks& hooks)
        : state(mainState), database(dataFile), main(hooks) {}

    MainState& state;
    const db::Database& database;
    MainHooks& main;

    DiaryLinks& links() const { return *m_links; }
    void setLinks(DiaryLinks* links) { m_links = links ? links : &m_none; }

    bool hasAthletes() const { return m_links->athleteCount() > 0; }
    // The key of the athlete selected in the list, also put into GirlKey;
    // nothing when the list is empty or the athlete is gone.
    std::optional<QString> selectedKey() const;
    // The key of the athlete whose diary is shown, also put into GirlKey.
    // Pending edits are stored for this athlete, even when the list's
    // selection has already moved on.
    std::optional<QString> shownKey() const;

    // DiaryGirlID: set when the diary is filled for the selected athlete.
    std::optional<qint64> shownAthleteId;

private:
    DiaryLinks m_none;
    DiaryLinks* m_links = &m_none;
};

} // namespace diary
