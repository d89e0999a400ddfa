#include "core/MouseWheelHook.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

using core::MouseWheelHook;

namespace {

class MouseWheelHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setRowCount(100);
        grid.setColumnCount(3);
        grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        grid.resize(300, 200);
        grid.show();
    }
    int turn(int delta, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const QPointF at(50, 50);
        QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
        return grid.verticalScrollBar()->value();
    }
    QTableWidget grid;
};

TEST_F(MouseWheelHookTest, ThreeRowsPerWheelMessageWhateverItsSize) {
    MouseWheelHook::HookMouseWheel(&grid);
    EXPECT_EQ(turn(-120), 3);                       // towards the user: down
    EXPECT_EQ(turn(-30), 6);                        // a fine wheel's step
    EXPECT_EQ(turn(-240), 9);                       // a fast turn in one message: still three
    EXPECT_EQ(turn(-120, Qt::ControlModifier), 12); // keys held change nothing
    EXPECT_EQ(turn(120, Qt::ShiftModifier), 9);     // away from the user: up
    EXPECT_EQ(turn(120), 6);
}

TEST_F(MouseWheelHookTest, HookingTwiceStillThreeAndUnhookingRestoresTheGrid) {
    MouseWheelHook::HookMouseWheel(&grid);
    MouseWheelHook::HookMouseWheel(&grid);
    EXPECT_EQ(turn(-120), 3);
    MouseWheelHook::UnhookMouseWheel(&grid);
    EXPECT_FALSE(MouseWheelHook::isHooked(&grid));
    // The grid's own handling again: a fast turn goes further than three rows.
    EXPECT_GT(turn(-240), 6);
    MouseWheelHook::UnhookMouseWheel(&grid); // unhooking an unhooked grid does nothing
    EXPECT_FALSE(MouseWheelHook::isHooked(&grid));
}

} // namespace
