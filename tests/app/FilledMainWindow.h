#pragma once

#include "MainWindowFixture.h"

#include <functional>

class QWidget;

// The main window over a school's data file (FilledClub), with the
// program's own calls to the other subsystems' windows, shown on the test
// screen.
class FilledMainWindow : public MainWindowFixture {
protected:
    // `alter` changes the school's data file before the window opens it.
    RecordingMain& startFilled(const std::function<void(const db::Database&)>& alter = {});
    // Runs the menu or tool bar command `action` of `owner`.
    static void trigger(QWidget& owner, const char* action);
};
