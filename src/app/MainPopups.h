#pragma once

class frmMain;

namespace app {

// Connects the items of the shared popup menus (frmMenuPic) that belong to
// the main window to their targets: the card's lists and photo, the athlete
// list, the element pages.
class MainPopups {
public:
    static void connect(frmMain& window);
};

} // namespace app
