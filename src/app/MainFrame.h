#pragma once

class frmMain;
namespace core {
class LazyTabs;
}

namespace app {

// Builds the main window's frame: the menu bar and the tool bar with the
// section picker and the order-kind box, the list pane and the right pane
// with the tab set SSTab1, the splitter's grip and drag bar, and the status
// bar. The tabs of SSTab1 stand in a core::LazyTabs: the card and the history
// lists are there from the start, the diary's page set holds pages made
// later, and the attendance journal is built when first shown.
class MainFrame {
public:
    // Returns the pages of SSTab1.
    static core::LazyTabs* build(frmMain& window);

private:
    static void buildToolBar(frmMain& window);
    static core::LazyTabs* buildTabs(frmMain& window);
    static void buildStatusBar(frmMain& window);
};

} // namespace app
