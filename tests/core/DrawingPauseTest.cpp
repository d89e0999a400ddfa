// core::DrawingPause gives back only what it took: a widget is drawn again
// after the guard, also when the guard began while a parent held drawing off
// for a moment, as a tab set does while it changes its page.
#include "core/DrawingPause.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DrawingPause, NeverLeavesDrawingOffThatItDidNotFind) {
    const struct {
        const char* name;
        bool parentOffDuring; // the parent holds drawing off while the guard lives
        bool stoppedBefore;   // the widget itself was stopped by someone else
        bool drawnAfter;
    } cases[] = {
        {"plain", false, false, true},
        {"inside a parent's moment of drawing off", true, false, true},
        {"stopped by someone else", false, true, false},
        {"stopped by someone else, inside a parent's moment", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        auto* child = new QWidget(&parent);
        auto* grandChild = new QWidget(child);
        if (c.stoppedBefore)
            child->setUpdatesEnabled(false);
        if (c.parentOffDuring)
            parent.setUpdatesEnabled(false);
        {
            const core::DrawingPause pause(child);
            EXPECT_FALSE(child->updatesEnabled());
            EXPECT_FALSE(grandChild->updatesEnabled());
        }
        if (c.parentOffDuring)
            parent.setUpdatesEnabled(true);
        EXPECT_EQ(child->updatesEnabled(), c.drawnAfter);
        EXPECT_EQ(grandChild->updatesEnabled(), c.drawnAfter);
    }
}

} // namespace
