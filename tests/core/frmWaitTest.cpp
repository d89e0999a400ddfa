#include "core/frmWait.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(frmWait, AModelessBoxWhoseBarTheJobDrives) {
    frmWait box;
    box.show();
    EXPECT_FALSE(box.isModal());
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint); // no caption, no close button
    ASSERT_EQ(box.findChild<QLabel*>(QStringLiteral("Label1")), box.Label1);
    EXPECT_EQ(box.Label1->text(), QStringLiteral("Пожалуйста, подождите..."));
    EXPECT_TRUE(box.Label1->font().bold());
    ASSERT_EQ(box.findChild<QProgressBar*>(QStringLiteral("ProgressBar1")), box.ProgressBar1);
    ASSERT_EQ(box.findChild<QFrame*>(QStringLiteral("Frame1")), box.Frame1);

    // A job of one step: the bar goes from empty to full.
    box.setMax(1);
    box.setValue(0);
    EXPECT_EQ(box.ProgressBar1->value(), 0);
    box.setValue(1);
    EXPECT_EQ(box.ProgressBar1->value(), box.ProgressBar1->maximum());
    // Values beyond the range fill or empty the bar rather than fail.
    box.setMax(4);
    box.setValue(2.5);
    EXPECT_EQ(box.ProgressBar1->value() * 100 / box.ProgressBar1->maximum(), 62);
    box.setValue(9);
    EXPECT_EQ(box.ProgressBar1->value(), box.ProgressBar1->maximum());
    box.setValue(-1);
    EXPECT_EQ(box.ProgressBar1->value(), 0);
}

// A wait that can be stopped shows "Остановить" under the bar; a press or
// Esc stops it once, and the box has no other way to close.
TEST(frmWait, AStoppableWaitShowsItsButtonWhichStopsItOnce) {
    frmWait box;
    int stops = 0;
    box.setStop([&stops] { ++stops; });
    box.show();
    ASSERT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdStop")), box.cmdStop);
    EXPECT_TRUE(box.cmdStop->isVisible());
    EXPECT_EQ(box.cmdStop->text(), QStringLiteral("Остановить"));
    EXPECT_GE(box.cmdStop->geometry().top(), box.ProgressBar1->geometry().bottom());
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(box.isVisible());
    box.cmdStop->click();
    EXPECT_EQ(stops, 1);

    frmWait plain;
    plain.show();
    EXPECT_FALSE(plain.cmdStop->isVisible());
    QTest::keyClick(&plain, Qt::Key_Escape);
    EXPECT_TRUE(plain.isVisible()) << "Esc does not close a box that cannot stop";
}

// A job moves the bar once a row, with no window events let through: the bar
// is painted at once, but some twenty times a second at most, and when it
// fills; what it shows is the job's percent all along.
TEST(frmWait, ALongJobPaintsTheBarAFewTimesASecondAndWhenItFills) {
    frmWait box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QCoreApplication::processEvents();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    box.ProgressBar1->installEventFilter(&paints);
    constexpr int kRows = 20000;
    box.setMax(kRows);
    QElapsedTimer clock;
    clock.start();
    for (int row = 1; row <= kRows; ++row) {
        box.setValue(row);
        EXPECT_EQ(box.ProgressBar1->value() * 100 / box.ProgressBar1->maximum(), row * 100 / kRows);
        if (row == kRows / 2) {
            EXPECT_GE(paints.count, 1);
        }
    }
    // One at the first percent, one each 50 ms after it, one when full.
    EXPECT_LE(paints.count, 2 + clock.elapsed() / 50 + 1);
    EXPECT_EQ(box.ProgressBar1->value(), box.ProgressBar1->maximum());
    const int beforeFull = paints.count;
    box.setValue(0);
    EXPECT_EQ(paints.count, beforeFull + 1) << "an emptied bar is painted at once";
}
