/*
 * Exercises the export dialog's layout and its exchange with MainState. A dialog takes its
 * starting kind from the state and writes the choice back when it is confirmed, so one MainState
 * is passed through several dialogs in turn and its fields are compared after each has closed.
 * Widgets are reached by object name or through the dialog's members, and the dialog is left by
 * simulated clicks and keys, by closing it or by calling its click handler.
 */
#include "reports/frmUnload.h"
#include "core/MainState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using reports::frmUnload;

namespace {

// Gives null when no child has both that name and that type, so a test can assert on the result
// before using it.
template <typename W> W* find(QWidget& window, const char* name) {
    return window.findChild<W*>(QString::fromLatin1(name));
}

} // namespace

// The first opening: "Основные сведения" chosen, "Показать приказы" shown and
// unticked, the caption of Check1 naming the card's athlete.
TEST(frmUnload, OpensOnTheLastConfirmedKind) {
    // A fresh state, in which no kind has been confirmed yet.
    MainState state;
    frmUnload window(state, QStringLiteral("Иванова Анна"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Выгрузка в Excel"));
    EXPECT_EQ(window.size(), QSize(271, 150));
    auto* combo = find<QComboBox>(window, "Combo1");
    auto* only = find<QCheckBox>(window, "Check1");
    auto* orders = find<QCheckBox>(window, "Check2");
    ASSERT_TRUE(combo && only && orders);
    ASSERT_TRUE(find<QPushButton>(window, "Command1(0)") && find<QPushButton>(window, "Command1(1)"));
    EXPECT_EQ(find<QPushButton>(window, "Command1(0)")->text(), QStringLiteral("ОК"));
    EXPECT_EQ(find<QPushButton>(window, "Command1(1)")->text(), QStringLiteral("Отмена"));
    EXPECT_FALSE(find<QPushButton>(window, "Command1(0)")->isDefault());
    const QStringList kinds{"Основные сведения", "Соревнования", "Приказы", "Оплаты"};
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_EQ(shown, kinds);
    EXPECT_EQ(combo->currentIndex(), 0);
    // isVisibleTo tells whether the box would show if the window did; isVisible would be false
    // here, as the window is never shown.
    EXPECT_TRUE(orders->isVisibleTo(&window));
    EXPECT_FALSE(orders->isChecked());
    EXPECT_FALSE(only->isChecked());
    EXPECT_EQ(only->text(), QStringLiteral("Только Иванова Анна"));
    EXPECT_EQ(orders->text(), QStringLiteral("Показать приказы"));
    EXPECT_EQ(find<QGroupBox>(window, "Frame1")->title(), QStringLiteral("Выбор выгрузки"));

    // An empty name box leaves "Только " alone.
    frmUnload unnamed(state, QString());
    EXPECT_EQ(find<QCheckBox>(unnamed, "Check1")->text(), QStringLiteral("Только "));
}

// "Только <name>" has two lines of room; a name that needs more makes the
// window taller, and the boxes and buttons under it move down with it.
TEST(frmUnload, TheNameWrapsAndTheWindowGrowsForAThirdLine) {
    MainState state;
    struct Case {
        const char* name;
        bool taller;
    };
    for (const Case& c : {Case{"Иванова Анна", false}, Case{"Григорьева Полина Олеговна", false},
                          Case{"Абрамова-Константинопольская Александра Вячеславовна", true}}) {
        SCOPED_TRACE(c.name);
        frmUnload window(state, QString::fromUtf8(c.name));
        auto* only = find<QCheckBox>(window, "Check1");
        // heightForWidth is the height the wrapped caption needs at the box's present width; a
        // lower box would cut its last line off.
        EXPECT_GE(only->height(), only->heightForWidth(only->width())) << "the caption is whole";
        EXPECT_EQ(window.height() > 150, c.taller);
        // Compared with the box above instead of a fixed position, so the check holds for both
        // window heights.
        EXPECT_GE(find<QCheckBox>(window, "Check2")->y(), only->y() + only->height());
        EXPECT_GE(find<QPushButton>(window, "Command1(0)")->y(),
                  find<QGroupBox>(window, "Frame1")->y() + find<QGroupBox>(window, "Frame1")->height());
        EXPECT_LE(find<QPushButton>(window, "Command1(0)")->geometry().bottom(), window.height());
    }
}

// ОК hands the choice over; the ticked order columns go along even when the
// box was hidden by another kind; Отмена and the close box keep everything
// but UnOK.
TEST(frmUnload, OkHandsTheChoiceOverAndCancelKeepsIt) {
    MainState state;
    {
        frmUnload window(state, QStringLiteral("Иванова Анна"));
        // Ticked while kind 0 still shows the box; choosing kind 2 then hides it, and the tick
        // must survive to give ShowOrders 1.
        window.Check2->setChecked(true);
        window.Combo1->setCurrentIndex(2);
        EXPECT_FALSE(window.Check2->isVisibleTo(&window));
        window.Check1->setChecked(true);
        QTest::mouseClick(window.Command1[0], Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // The dialog is gone by now, so these values can only come from what ОК stored in the state.
    EXPECT_TRUE(state.UnOK);
    EXPECT_EQ(state.RepType, 2);
    EXPECT_EQ(state.RepInd, 2);
    EXPECT_TRUE(state.OnlySel);
    EXPECT_EQ(state.ShowOrders, 1);

    // Opens a dialog on the values confirmed above, picks kind 3 and leaves by the given route. If
    // leaving stored the choice, RepType would read 3 instead of 2 afterwards.
    const auto cancelled = [&state](const std::function<void(frmUnload&)>& leave) {
        frmUnload window(state, QString());
        EXPECT_EQ(window.Combo1->currentIndex(), 2);
        EXPECT_FALSE(window.Check2->isVisibleTo(&window));
        EXPECT_FALSE(window.Check1->isChecked()); // unticked at every opening
        window.Combo1->setCurrentIndex(3);
        window.Check1->setChecked(false);
        leave(window);
    };
    cancelled([](frmUnload& w) { QTest::mouseClick(w.Command1[1], Qt::LeftButton); });
    EXPECT_FALSE(state.UnOK);
    // Raised again so that the next route has to lower it itself.
    state.UnOK = true;
    cancelled([](frmUnload& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_FALSE(state.UnOK);
    state.UnOK = true;
    // Shown first, because QDialog turns a close into a rejection only while it is visible.
    cancelled([](frmUnload& w) {
        w.show();
        w.close();
    });
    EXPECT_FALSE(state.UnOK);
    EXPECT_EQ(state.RepType, 2);
    EXPECT_EQ(state.RepInd, 2);
    EXPECT_TRUE(state.OnlySel);
    EXPECT_EQ(state.ShowOrders, 1);

    // "Оплаты" confirmed from the modal window: the next opening selects it.
    QTimer::singleShot(0, [] {
        // Runs inside the event loop of showModal below, while the dialog is the active modal
        // widget.
        if (auto* w = qobject_cast<frmUnload*>(QApplication::activeModalWidget())) {
            w->Combo1->setCurrentIndex(3);
            w->Command1_Click(0);
        }
    });
    frmUnload::showModal(state, QString());
    EXPECT_TRUE(state.UnOK);
    EXPECT_EQ(state.RepType, 3);
    // Neither box was touched: Check2 opened unticked although ShowOrders was 1, and confirming
    // wrote both unticked boxes over the old values.
    EXPECT_FALSE(state.OnlySel);
    EXPECT_EQ(state.ShowOrders, 0);
    frmUnload again(state, QString());
    EXPECT_EQ(again.Combo1->currentIndex(), 3);
    EXPECT_FALSE(again.Check2->isVisibleTo(&again));
}
