#pragma once

#include <QString>

#include <vector>

class QMenuBar;
class QToolBar;
class QWidget;

namespace app {

// The main window's commands as the user sees them: the menu bar's ten menus
// and the tool bar's buttons, with their names, captions, tooltips and
// pictures. Which command does what is the main window's business.
class MainMenu {
public:
    // `picture` is an index of the popup host's `Image1`; -1 none.
    struct Item {
        const char* name;
        const char* caption; // "-" for a separator
        int picture = -1;
    };
    struct Menu {
        const char* name;
        const char* caption;
        std::vector<Item> items;
    };
    // `picture` is an index of `Image1`, or kDiaryPicture.
    struct Button {
        const char* key;
        const char* tooltip;
        int group;
        int picture;
    };
    struct DiaryPage {
        const char* key;
        const char* text;
    };
    static constexpr int kDiaryPicture = -2;

    static const std::vector<Menu>& menus();
    static const std::vector<Button>& buttons();
    static const std::vector<DiaryPage>& diaryPages();

    // Creates the menus (object names mnuFile ...) and their actions (object
    // names mnuAddGirl1 ..., the video guides "mnuVideo(0)" ...), the actions
    // owned by `owner`. No pictures yet: they are put on at the end of start-up.
    static void buildMenuBar(QMenuBar* bar, QWidget* owner);
    // Adds the buttons with their pictures, the separators between the groups
    // and after the last, and the diary button's page menu (keys tlbDiary1 ...).
    static void buildToolBar(QToolBar* toolbar, QWidget* owner);
};

} // namespace app
