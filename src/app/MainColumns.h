#pragma once

class AthleteRegister;
class AttendancePanel;
class DiaryPanel;
class ElementsPanel;

namespace app {

// The filler columns of the main window's lists and grids: each stretches
// with its list or grid by the rules of MainLayout. A column that a list or
// grid does not have (yet) is left alone, as is a width that would come out
// negative.
class MainColumns {
public:
    static void install(AthleteRegister& athletes, DiaryPanel& diary, ElementsPanel& elements,
                        AttendancePanel& attendance);
};

} // namespace app
