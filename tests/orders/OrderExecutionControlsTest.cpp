/*
 * Checks the toggle that executes and cancels an order from its editor, and the lock it puts on
 * the editor's controls. The fixture builds a bare dialog with the controls and hands
 * OrderExecutionControls the window and a few callbacks; the test then presses the toggle three
 * times and follows the athlete's record, the shared MainState and the controls together. The
 * presses build on each other: execute, decline the cancel, cancel.
 */
#include "ExecutionFixture.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "orders/execution/ComboReadOnly.h"
#include "orders/execution/OrderExecutionControls.h"

#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using orders::OrderExecutionControls;
using orders_test::ExecutionFixture;
using orders_test::Line;

namespace {

// The Editor structure passes on the window but none of these controls, so they have to be found
// through it; the object names are what tells them apart. The parent owns and deletes the widget.
template <typename W> W* add(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A stand-in for the order editor with the controls the lock acts on.
class ControlsTest : public ExecutionFixture {
protected:
    ControlsTest() {
        // The order is stored in advance, so the save callback has nothing to write and just
        // reports this order's key.
        state.SectionKEY = "1";
        addGirl("1");
        Line l;
        l.girlKey = "1";
        l.groupTo = "УТ-1";
        order = saveOrder(0, "3", QDate(2024, 9, 1), {l});
        kind = add<QComboBox>(&editor, "Combo1");
        kind->addItems({"Зачисление в школу", "Зачисление в группу"});
        number = add<QLineEdit>(&editor, "Text2");
        number->setText("3");
        subject = add<QPlainTextEdit>(&editor, "Text4");
        date = add<QDateEdit>(&editor, "DTPicker1");
        rowsButton = add<QPushButton>(&editor, "Command2(5)");
        save = new QAction(&editor);
        save->setObjectName("tlbSave");
        toggle = add<QToolButton>(&editor, "Check2");
        toggle->setCheckable(true);
    }
    // The callbacks capture the fixture, so the returned object must not outlive it.
    OrderExecutionControls controls() {
        OrderExecutionControls::Editor e;
        e.window = &editor;
        e.listRows = [] { return 2; };
        e.number = [this] { return number->text(); };
        // Does what later steps rely on after a real save: the order is no longer new and its key
        // is in the state. The counter shows that the toggle saved once before executing.
        e.save = [this] {
            ++saves;
            state.NewOrder = false;
            state.SavedKey = order.key;
            return true;
        };
        e.order = [this] { return order; };
        return OrderExecutionControls({database, state, hooks}, e);
    }

    MainState state;
    MainHooks hooks;
    orders::ExecutionOrder order;
    QDialog editor;
    QComboBox* kind;
    QLineEdit* number;
    QPlainTextEdit* subject;
    QDateEdit* date;
    QPushButton* rowsButton;
    QAction* save;
    QToolButton* toggle;
    int saves = 0;
};

TEST_F(ControlsTest, TheToggleExecutesANewOrderAfterSavingItAndLocksTheEditor) {
    state.NewOrder = true;
    OrderExecutionControls c = controls();
    env.prompt.answer(ui::Answer::Yes);
    c.Check2_MouseDown();
    EXPECT_EQ(saves, 1);
    // The order's key in the athlete's record proves the execution reached the data, not just the
    // screen.
    EXPECT_EQ(girl("1").value("GIRL_IN_ORD").toString(), order.key);
    EXPECT_TRUE(state.frmPrintOrder.OrderLocked);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->toolTip(),
              QString("Отменить приказ (вернуть данные спортсменов в состояние до приказа)"));
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_TRUE(subject->isReadOnly());
    EXPECT_TRUE(orders::ComboReadOnly::isReadOnly(kind));
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(rowsButton->isEnabled());
    EXPECT_FALSE(save->isEnabled());

    // A locked kind list does not change from the keyboard.
    kind->setFocus();
    // Disabling the list would also stop the key; here it is the list's own read-only state that
    // has to swallow it.
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentIndex(), 0);

    // No to the cancel question: still executed and locked.
    c.Check2_MouseDown();
    // No answer was queued for this press, and the order stays executed.
    EXPECT_TRUE(state.frmPrintOrder.OrderLocked);
    EXPECT_TRUE(toggle->isChecked());

    env.prompt.answer(ui::Answer::Yes);
    c.Check2_MouseDown();
    EXPECT_FALSE(state.frmPrintOrder.OrderLocked);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->toolTip(),
              QString("Провести приказ (изменить данные спортсменов в соответствии с приказом)"));
    EXPECT_FALSE(number->isReadOnly());
    EXPECT_FALSE(orders::ComboReadOnly::isReadOnly(kind));
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    // The execution's key is gone again, so the unlock went with a real cancel.
    EXPECT_EQ(girl("1").value("GIRL_IN_ORD").toString(), QString());
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentIndex(), 1);
}

} // namespace
