#pragma once

class frmMain;

namespace app {

// The section list `Combo2` on the tool bar and the switch to the section
// picked in it: the current section's key, name and declined name, the
// filter cleared, the lists, the caption and the journal of the new section.
class SectionSwitch {
public:
    explicit SectionSwitch(frmMain& window) : w(window) {}

    // Refills Combo2 and selects the current section, which runs the switch
    // once; a key that no section carries any more selects the first section
    // without a switch.
    void FillSectionList();
    // Click of Combo2.
    void Combo2_Click();

private:
    frmMain& w;
};

} // namespace app
