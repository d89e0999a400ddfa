#pragma once

class AthleteRegister;
class AttendancePanel;

namespace app {

// The filler columns of the main window's lists and grids: each stretches
// with its list or grid by the rules of MainLayout. A column that a list or
// grid does not have (yet) is left alone, as is a width that would come out
// negative. The diary's and the element pages' own lists and grids place
// their columns by the program's column rule (core::ListColumns).
class MainColumns {
public:
    // The athlete list and the three history lists.
    static void installRegister(AthleteRegister& athletes);
    // The attendance grid, just built.
    static void installJournal(AttendancePanel& attendance);
};

} // namespace app
