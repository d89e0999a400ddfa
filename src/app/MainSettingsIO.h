#pragma once

class frmMain;

namespace app {

// The main window's settings: read once at start (the section, the filter,
// the looks of the list, the tables, the diary and the card, the tool bar's
// style and the options) and written once when the window closes.
class MainSettingsIO {
public:
    static void read(frmMain& window);
    static void write(frmMain& window);
};

} // namespace app
