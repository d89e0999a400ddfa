/*
 * Opens a table of windows one after another over a started main window and checks each one's size
 * limits against the table. Windows marked fixed must also carry no maximise or minimise button
 * and be no smaller than their layout needs. The checks are non-fatal, so one failing window does
 * not hide the rest.
 */
#include "MainWindowFixture.h"

#include "app/frmAbout.h"
#include "app/frmView.h"
#include "athletes/frmAddGirl.h"
#include "athletes/frmFilterNew.h"
#include "athletes/frmLoadList.h"
#include "core/frmMenuPic.h"
#include "refbooks/frmClub.h"
#include "refbooks/frmClubHeader.h"
#include "refbooks/frmSections.h"
#include "refbooks/frmSetBase.h"
#include "refbooks/frmSetCoach.h"
#include "refbooks/frmSetGrade.h"
#include "refbooks/frmSetGroup.h"
#include "support/CutTexts.h"

#include <QApplication>

#include <functional>

namespace {

class FixedWindowsTest : public MainWindowFixture {};

// The windows of fixed size cannot change it, so no window manager offers to
// maximise them, and their size shows every text whole; the import window and
// the club card keep their resizing.
TEST_F(FixedWindowsTest, FixedSizeWindowsOfferNoMaximising) {
    RecordingMain& w = start();
    MainState& state = w.state();
    // The factories below capture these locals by reference, so they must outlive every window
    // made.
    frmMenuPic menus(state);
    athletes::FilterMemory memory;
    struct Window {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        // True where the minimum and maximum size must be equal, false where the window must stay
        // resizable.
        bool fixed;
    };
    const std::vector<Window> windows = {
        {"frmAbout", [&] { return std::make_unique<frmAbout>(state); }, true},
        {"frmView", [&] { return std::make_unique<frmView>(w); }, true},
        {"frmAddGirl",
         [&] { return std::make_unique<athletes::frmAddGirl>(w.database(), state, w, w.athletes()); }, true},
        {"frmFilterNew",
         [&] { return std::make_unique<athletes::frmFilterNew>(w.database(), state, memory); }, true},
        {"frmSections", [&] { return std::make_unique<refbooks::frmSections>(w.database(), state, w); },
         true},
        {"frmSetBase", [&] { return std::make_unique<refbooks::frmSetBase>(w.database(), state, w); }, true},
        {"frmSetCoach", [&] { return std::make_unique<refbooks::frmSetCoach>(w.database(), state, w); },
         true},
        {"frmSetGrade", [&] { return std::make_unique<refbooks::frmSetGrade>(w.database(), state, w); },
         true},
        {"frmSetGroup", [&] { return std::make_unique<refbooks::frmSetGroup>(w.database(), state, w); },
         true},
        {"frmClubHeader", [&] { return std::make_unique<refbooks::frmClubHeader>(w.database(), menus); },
         true},
        {"frmClub", [&] { return std::make_unique<refbooks::frmClub>(w.database(), state, w, menus); },
         false},
        {"frmLoadList", [&] { return std::make_unique<athletes::frmLoadList>(w.database(), state, w); },
         false},
    };
    for (const Window& c : windows) {
        SCOPED_TRACE(c.name);
        // Owned by this pass of the loop, so each window is destroyed before the next is made.
        const std::unique_ptr<QWidget> made = c.make();
        made->show();
        // Lets the events posted by showing run, so that the texts and sizes are measured on a
        // laid-out window.
        QApplication::processEvents();
        EXPECT_EQ(testenv::cutTexts(made.get()), QStringList{});
        // A fixed size sets both limits alike; Qt's defaults, 0 by 0 and 16777215 by 16777215,
        // differ and so read as resizable.
        const bool fixed = made->minimumSize() == made->maximumSize();
        EXPECT_EQ(fixed, c.fixed);
        if (c.fixed) {
            EXPECT_FALSE(made->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_FALSE(made->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            // A widget without a layout has an invalid hint of -1 by default, which any size
            // meets.
            EXPECT_GE(made->width(), made->minimumSizeHint().width());
            EXPECT_GE(made->height(), made->minimumSizeHint().height());
        }
    }
}

} // namespace
