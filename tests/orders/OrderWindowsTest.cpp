#include "EditorFixture.h"

#include "orders/OrderWindows.h"
#include "orders/execution/ComboReadOnly.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/RegisterRows.h"
#include "orders/execution/frmOpenOrder.h"

#include "support/OfficeFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using orders::frmOpenOrder;
using orders::frmPrintOrder;
using orders::OrderWindows;
using orders::RegisterRows;
using orders_test::EditorFixture;

namespace {

// The order windows together: the editor's execution and lock, the register
// opened from the main window and from the editor, the Word commands.
class OrderWindowsTest : public EditorFixture {
protected:
    OrderWindowsTest() : m_oldTmp(qgetenv("TMPDIR")) { qputenv("TMPDIR", env.home().toLocal8Bit()); }
    ~OrderWindowsTest() override {
        if (m_oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    // Saves an order of `kind` composed in the editor; returns its key.
    QString savedOrder(int kind, const QString& number, const QStringList& names, const QString& subject) {
        state.OrderInd = static_cast<std::int16_t>(kind);
        state.NewOrder = true;
        EXPECT_TRUE(open());
        add(names);
        window->Text2->setText(number);
        window->Text4->setPlainText(subject);
        EXPECT_TRUE(window->mnuSave_Click());
        window.reset();
        return state.SavedKey;
    }
    // The editor on a saved order, as the athlete card opens it.
    void openSaved(const QString& key, int kind, const QString& girlKey = {}) {
        state.SavedKey = key;
        state.NewOrder = false;
        state.LoadOrd = true;
        state.OrderInd = static_cast<std::int16_t>(kind);
        state.GirlKey = girlKey;
        ASSERT_TRUE(open());
        state.LoadOrd = false;
    }
    QString girl(const QString& key, const QString& field) const {
        return database.scalar(QStringLiteral("SELECT %1 FROM GIRLS WHERE GIRL_KEY = ?").arg(field), {key})
            .toString();
    }
    static int currentRow(const QTreeWidget* list) { return list->indexOfTopLevelItem(list->currentItem()); }
    static int editorsAlive() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<frmPrintOrder*>(w) ? 1 : 0;
        return n;
    }
    template <typename W> static W* modal() { return qobject_cast<W*>(QApplication::activeModalWidget()); }
    static void selectKey(frmOpenOrder* reg, const QString& key) {
        for (int i = 0; i < reg->ListView1->topLevelItemCount(); ++i)
            if (reg->rowCells(i)[RegisterRows::Key] == key) {
                reg->selectRow(i);
                reg->FillTables();
            }
    }
    // Runs `open` with `inRegister` working in the register it shows.
    void inRegister(const std::function<void()>& open, const std::function<void(frmOpenOrder*)>& work) {
        bool reached = false;
        QTimer::singleShot(0, [&] {
            if (auto* reg = modal<frmOpenOrder>()) {
                reached = true;
                work(reg);
            }
        });
        open();
        EXPECT_TRUE(reached);
    }

    OrderWindows windows{{database, state, hooks, nullptr, core::Look{}, true}};

private:
    QByteArray m_oldTmp;
};

TEST_F(OrderWindowsTest, TheToggleAndTheMenuExecuteAndCancelAndTheLockFollows) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    choose(w.Combo2[0], "Старшая");
    add({"Смирнов Павел Олегович"});
    w.Text2->setText("7");
    EXPECT_FALSE(w.Check2->isEnabled()) << "a new order";

    // The menu item executes a new order: it is saved first, then asked.
    env.prompt.answer(ui::Answer::Yes);
    w.mnuWriteChanges->trigger();
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Данные спортсменов будут обновлены в соответствии Приказом. Дальнейшее "
                           "редактирование приказа не допускается. Продолжить?",
                           "Обновление завершено. Обновлены данные 1 спортсмена."}));
    EXPECT_FALSE(state.NewOrder);
    EXPECT_EQ(girl("2", "GIRL_GROUP"), "Старшая");
    EXPECT_EQ(girl("2", "GIRL_IN_ORD"), state.SavedKey);
    EXPECT_EQ(hooks.calls, (QStringList{"FillList", "FillCard"}));

    // Locked: the fields keep their values but refuse typing, the save and
    // execute commands are off, print, duplicate, attach and close are not.
    EXPECT_TRUE(w.OrderLocked());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(w.Check2->toolTip(), "Отменить приказ (вернуть данные спортсменов в состояние до приказа)");
    for (QLineEdit* box : {w.Text2, w.Text3[0], w.Text3[1]})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QPlainTextEdit* box : {w.Text1, w.Text4, w.Text5})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QComboBox* list : {w.Combo1, w.Combo8, w.Combo2[0], w.Combo2[4], w.Combo9})
        EXPECT_TRUE(orders::ComboReadOnly::isReadOnly(list)) << list->objectName().toStdString();
    EXPECT_FALSE(w.DTPicker1->isEnabled());
    EXPECT_FALSE(w.DTPicker2->isEnabled());
    for (int i : {0, 1, 2, 5, 6})
        EXPECT_FALSE(w.Command2[static_cast<size_t>(i)]->isEnabled()) << i;
    for (const char* name : {"tlbSave", "tlbUpdate", "mnuSave", "mnuWriteChanges"})
        EXPECT_FALSE(w.findChild<QAction*>(name)->isEnabled()) << name;
    for (const char* name : {"tlbSaveAs", "tlbWord", "tlbClip", "tlbOpenClip", "tlbExit", "mnuSaveAs"})
        EXPECT_TRUE(w.findChild<QAction*>(name)->isEnabled()) << name;
    EXPECT_TRUE(w.Check1->isEnabled());
    w.Text2->setFocus();
    QTest::keyClicks(w.Text2, "9");
    EXPECT_EQ(w.Text2->text(), "7");
    EXPECT_FALSE(w.HaveToSave());

    // The right mouse button cancels as the left one does; No keeps the lock.
    env.prompt.asked.clear();
    QTest::mousePress(w.Check2, Qt::RightButton);
    EXPECT_TRUE(w.OrderLocked());
    EXPECT_TRUE(w.Check2->isChecked());
    env.prompt.answer(ui::Answer::Yes);
    QTest::mousePress(w.Check2, Qt::RightButton);
    EXPECT_EQ(env.prompt.messages().last(), "Отмена приказа завершена. Восстановлены данные 1 спортсмена.");
    EXPECT_EQ(girl("2", "GIRL_GROUP"), "");
    EXPECT_EQ(girl("2", "GIRL_IN_ORD"), "");
    EXPECT_EQ(hooks.calls, (QStringList{"FillList", "FillCard", "FillList", "FillCard"}));
    EXPECT_FALSE(w.OrderLocked());
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_EQ(w.Check2->toolTip(), "Провести приказ (изменить данные спортсменов в соответствии с приказом)");
    EXPECT_FALSE(w.Text2->isReadOnly());
    EXPECT_FALSE(orders::ComboReadOnly::isReadOnly(w.Combo1));
    EXPECT_TRUE(w.DTPicker1->isEnabled());
    EXPECT_TRUE(w.findChild<QAction*>("tlbSave")->isEnabled());

    // The left button on a saved order executes it again.
    env.prompt.answer(ui::Answer::Yes);
    QTest::mousePress(w.Check2, Qt::LeftButton);
    EXPECT_TRUE(w.OrderLocked());
    EXPECT_EQ(girl("2", "GIRL_GROUP"), "Старшая");
}

// The editor's own register command opens a register that works on that
// editor: Open loads the chosen order into it, New starts one in it, and the
// register closes; no second editor opens.
TEST_F(OrderWindowsTest, TheRegisterOpenedFromTheEditorFillsThatEditor) {
    const QString a = savedOrder(0, "1", {"Иванова Анна Петровна", "Смирнов Павел Олегович"}, "Приказ А");
    const QString b = savedOrder(2, "2", {"Кузнецова Мария Ильинична"}, "Приказ Б");
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_TRANSACT = 1 WHERE ORDER_SAVEDH_KEY = ?", {b});
    openSaved(a, 0, "2");
    frmPrintOrder& w = editor();
    windows.wire(w);
    EXPECT_EQ(currentRow(w.ListView2), 2) << "the card's athlete";

    inRegister([&w] { w.mnuOpen_Click(); },
               [&](frmOpenOrder* reg) {
                   EXPECT_EQ(reg->rowCells(reg->selectedRow())[RegisterRows::Key], a) << "the editor's order";
                   selectKey(reg, b);
                   reg->mnuOpen_Click();
               });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the register has closed";
    EXPECT_EQ(editorsAlive(), 1);
    EXPECT_EQ(state.SavedKey, b);
    EXPECT_FALSE(state.NewOrder);
    EXPECT_EQ(w.Combo1->currentText(), "Перевод");
    EXPECT_EQ(w.Text4->toPlainText(), "Приказ Б") << "the order's own subject, not the kind's";
    EXPECT_EQ(w.Text2->text(), "2");
    EXPECT_EQ(shownRows().size(), 2);
    EXPECT_EQ(w.Label12->text(), "1");
    EXPECT_EQ(currentRow(w.ListView2), 0);
    EXPECT_FALSE(w.HaveToSave());
    // An executed order comes locked.
    EXPECT_TRUE(w.OrderLocked());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_TRUE(w.Text2->isReadOnly());

    // Choosing another order there and leaving with Exit: the editor goes on
    // with its own order, which a save must not confuse with the chosen one.
    inRegister([&w] { w.mnuOpen_Click(); },
               [&](frmOpenOrder* reg) {
                   selectKey(reg, a);
                   EXPECT_EQ(state.SavedKey, a);
                   reg->mnuExit_Click();
               });
    EXPECT_EQ(state.SavedKey, b);
    EXPECT_TRUE(w.OrderLocked());

    // Its order cancelled in the register: the editor unlocks with it.
    inRegister([&w] { w.mnuOpen_Click(); },
               [&](frmOpenOrder* reg) {
                   env.prompt.answer(ui::Answer::Yes);
                   QTest::mousePress(reg->Check1, Qt::LeftButton);
                   reg->mnuExit_Click();
               });
    EXPECT_FALSE(w.OrderLocked());
    EXPECT_FALSE(w.Text2->isReadOnly());

    inRegister([&w] { w.mnuOpen_Click(); }, [](frmOpenOrder* reg) { reg->mnuNew_Click(); });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(editorsAlive(), 1);
    EXPECT_TRUE(state.NewOrder);
    EXPECT_TRUE(w.orderList().empty());
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.Panels[0]->text(), "Новый Приказ:");
}

// From the main window the register opens an editor over itself for Open and
// New, refills itself when the editor closes and makes the Word documents.
TEST_F(OrderWindowsTest, TheRegisterOfTheMainWindowOpensTheEditorAndMakesDocuments) {
    const QString a = savedOrder(0, "1", {"Иванова Анна Петровна", "Смирнов Павел Олегович"}, "Приказ А");
    state.GirlKey = "2"; // the card's athlete does not choose the row here
    state.SavedKey.clear();
    QStringList seen;
    const auto inEditor = [&seen](const std::function<void(frmPrintOrder*)>& work) {
        QTimer::singleShot(0, [&seen, work] {
            auto* ed = modal<frmPrintOrder>();
            seen << (ed ? ed->windowTitle() : QString("no editor"));
            if (ed) {
                work(ed);
                ed->close();
            }
        });
    };
    inRegister([this] { windows.openRegister(static_cast<QWidget*>(nullptr)); },
               [&](frmOpenOrder* reg) {
                   selectKey(reg, a);
                   inEditor([&](frmPrintOrder* ed) {
                       seen << ed->Text4->toPlainText() << QString::number(currentRow(ed->ListView2));
                       env.prompt.answer(ui::Answer::Yes);
                       QTest::mousePress(ed->Check2, Qt::LeftButton);
                       seen << (ed->OrderLocked() ? "locked" : "open");
                   });
                   reg->mnuOpen_Click();
                   seen << reg->rowCells(reg->selectedRow())[RegisterRows::Status];

                   // Word: the selected order alone.
                   env.prompt.answer(ui::Answer::Yes);
                   reg->mnuMakeOrder_Click();

                   inEditor([&](frmPrintOrder* ed) {
                       seen << (state.NewOrder ? "new" : "saved") << QString::number(ed->orderList().size());
                       for (int i = 0; i < ed->ListView1->topLevelItemCount(); ++i)
                           if (ed->ListView1->topLevelItem(i)->text(0) == "Кузнецова Мария Ильинична")
                               ed->ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
                       ed->Command2[0]->click();
                       ed->Text2->setText("3");
                       ed->mnuSave_Click();
                   });
                   reg->mnuNew_Click();
                   seen << reg->rowCells(reg->selectedRow())[RegisterRows::Name];
                   reg->mnuExit_Click();
               });
    EXPECT_EQ(seen, (QStringList{"Сформировать приказ (Художественная гимнастика)", "Приказ А", "0", "locked",
                                 "Проведен", "Сформировать приказ (Художественная гимнастика)", "new", "0",
                                 "3 от 02.09.2024"}));
    EXPECT_EQ(girl("1", "GIRL_IN_ORD"), a);
    ASSERT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(QFileInfo(env.shell.opened[0]).fileName(), "Приказ № 1 от 02.09.2024.docx");
    EXPECT_GE(officefiles::readDocx(env.shell.opened[0]).paragraphTexts().indexOf("Приказ А"), 0);
    EXPECT_EQ(count("ORDERS_SAVEDH"), 2);
    EXPECT_EQ(editorsAlive(), 0);
}

} // namespace
