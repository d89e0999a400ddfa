#include "app/MainLayout.h"

#include <gtest/gtest.h>

using app::MainLayout;

TEST(MainLayoutTest, PaneWidthIsClampedBetween1500AndHalfTheWindow) {
    struct Case {
        double x, outer, expected;
    };
    for (const Case& c : {Case{4980, 17955, 4980}, Case{100, 17955, 1500}, Case{12000, 17955, 8977.5},
                          Case{1500, 3000, 1500}, Case{4980, 3000, 1500}, // both bounds meet at 1500
                          Case{100, 2000, 1000}}) {                       // the upper bound wins
        SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.outer));
        EXPECT_DOUBLE_EQ(MainLayout::clampPaneWidth(c.x, c.outer), c.expected);
    }
}

TEST(MainLayoutTest, DragBarStaysFiveHundredTwipsInsideTheWindow) {
    // p = grip left + X - 40
    EXPECT_DOUBLE_EQ(MainLayout::dragBarLeft(4980, 100, 17955), 5040);
    EXPECT_DOUBLE_EQ(MainLayout::dragBarLeft(4980, -4500, 17955), 500);
    EXPECT_DOUBLE_EQ(MainLayout::dragBarLeft(4980, 20000, 17955), 17455);
    EXPECT_DOUBLE_EQ(MainLayout::dragBarWidth(), 75);
    // Released at either limit, the pane is clamped again.
    EXPECT_DOUBLE_EQ(MainLayout::clampPaneWidth(500, 17955), 1500);
    EXPECT_DOUBLE_EQ(MainLayout::clampPaneWidth(17455, 17955), 8977.5);
}

TEST(MainLayoutTest, PanesFollowTheWindowsSize) {
    // The design's window: central area 17715 wide; panes below the tool bar.
    const auto p = MainLayout::panes(4980, 17715, 10335);
    const double outerW = 17715 + 240;
    const double outerH = 10335 + 360 + 255 + 885;
    EXPECT_DOUBLE_EQ(p.x, 4980);
    EXPECT_DOUBLE_EQ(p.frame1Left, 60);
    EXPECT_DOUBLE_EQ(p.frame1Top, 120);
    EXPECT_DOUBLE_EQ(p.frame1Width, 4980);
    EXPECT_DOUBLE_EQ(p.frame1Height, outerH - 1665);
    EXPECT_DOUBLE_EQ(p.gripLeft, 4980);
    EXPECT_DOUBLE_EQ(p.gripHeight, p.frame1Height);
    EXPECT_DOUBLE_EQ(p.frame2Left, 5120);
    EXPECT_DOUBLE_EQ(p.frame2Width, outerW - (4980 + 450));
    // 45 twips stay free above the status bar.
    EXPECT_DOUBLE_EQ(10335 - (p.frame1Top + p.frame1Height), 45);
    // A low window gives negative heights, which the window does not apply.
    EXPECT_LT(MainLayout::panes(4980, 17715, 100).frame1Height, 0);
}

TEST(MainLayoutTest, FillerColumns) {
    EXPECT_DOUBLE_EQ(MainLayout::athleteNameColumn(4800), 4250);
    // Competitions: the list less 9400, never under 1500 (also when the
    // difference is negative and the old width is kept).
    EXPECT_DOUBLE_EQ(MainLayout::competitionColumn(12000, 900), 2600);
    EXPECT_DOUBLE_EQ(MainLayout::competitionColumn(10000, 900), 1500);
    EXPECT_DOUBLE_EQ(MainLayout::competitionColumn(5000, 2000), 2000);
    EXPECT_DOUBLE_EQ(MainLayout::competitionColumn(5000, 900), 1500);
    // Order kinds: only while the list is wider than 10820.
    EXPECT_FALSE(MainLayout::orderKindColumn(10820).has_value());
    EXPECT_DOUBLE_EQ(*MainLayout::orderKindColumn(10821), 921);
    EXPECT_DOUBLE_EQ(MainLayout::paymentNoteColumn(10000), 2560);
    // Grids: nearest(G - fixed) \ count, halves to even, then truncated.
    EXPECT_EQ(MainLayout::gridFillerColumn(9005.5, 4005, 4), 1250); // nearest(5000.5) = 5000
    EXPECT_EQ(MainLayout::gridFillerColumn(9006.5, 4005, 4), 1250); // nearest(5001.5) = 5002
    EXPECT_EQ(MainLayout::gridFillerColumn(1680 + 6 * 1000 + 5, 1680, 6), 1000);
    EXPECT_EQ(MainLayout::nearest(2.5), 2);
    EXPECT_EQ(MainLayout::nearest(3.5), 4);
}

TEST(MainLayoutTest, AttendanceNameColumn) {
    // 31 days: the grid less 10800 with the totals row in sight, less 11100 without.
    EXPECT_EQ(MainLayout::attendanceNameColumn(15000, 31, true), 4200);
    EXPECT_EQ(MainLayout::attendanceNameColumn(15000, 31, false), 3900);
    // Before the journal is first built: the grid less 1800.
    EXPECT_EQ(MainLayout::attendanceNameColumn(15000, 0, false), 13200);
    EXPECT_EQ(MainLayout::attendanceNameColumn(5000, 31, true), 1000);
}
