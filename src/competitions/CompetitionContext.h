#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

class MainHooks;
class QTreeWidget;
class frmMenuPic;
struct MainState;

namespace competitions {

class CompetitionDocuments;

// What the competition windows take from the main window: the data file, the
// shared variables, the refreshes, the documents, the shared popups, and the
// controls of the main window they read.
struct Context {
    const db::Database& database;
    MainState& state;
    MainHooks& hooks;
    CompetitionDocuments& documents;
    // The popup host; a window makes its own when there is none.
    frmMenuPic* menus = nullptr;
    // The athlete card's competitions list (frmMain.ListView2): its look is
    // copied to the competition lists, the result window reads and steps
    // through it in its "frmMain" mode and selects its row again after a save.
    QTreeWidget* cardList = nullptr;
    // The diary's competition calendar (frmMain.ListView5), the caller list
    // of the "Diary" mode.
    QTreeWidget* diaryCalendar = nullptr;
    // The card's name box (frmMain.Text1(0)).
    std::function<QString()> athleteName{};
    // The style of the main window's toolbar: flat or standard.
    bool toolbarFlat = true;
};

} // namespace competitions
