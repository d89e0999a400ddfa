#pragma once

class AthleteRegister;
class AttendancePanel;
class DiaryPanel;
class ElementsPanel;

namespace app {

// The filler columns of the main window's lists and grids: each stretches
// with its list or grid by the rules of MainLayout. A column that a list or
// grid does not have (yet) is left alone, as is a width that would come out
// negative. The rules of a page are installed when the page is built.
class MainColumns {
public:
    // The athlete list and the three history lists.
    static void installRegister(AthleteRegister& athletes);
    // The grid or list of diary page `page`, just built.
    static void installDiaryPage(DiaryPanel& diary, ElementsPanel& elements, int page);
    // The attendance grid, just built.
    static void installJournal(AttendancePanel& attendance);
};

} // namespace app
