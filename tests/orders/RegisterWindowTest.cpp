#include "ExecutionFixture.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/frmMenuPic.h"
#include "orders/documents/OrderKinds.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/RegisterCalls.h"
#include "orders/execution/RegisterLayout.h"
#include "orders/execution/RegisterRows.h"
#include "orders/execution/frmOpenOrder.h"

#include "support/EnterOnMessageBox.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <utility>

using orders::frmOpenOrder;
using orders::RegisterRows;
using orders_test::ExecutionFixture;
using orders_test::Line;

namespace {

class Hooks : public MainHooks {
public:
    void FillList() override { calls << "FillList"; }
    void FillCard() override { calls << "FillCard"; }
    void FormatFlexGrid5() override { calls << "FormatFlexGrid5"; }
    QStringList calls;
};

class Calls : public orders::RegisterCalls {
public:
    explicit Calls(MainState& state) : m_state(state) {}
    void openSavedOrder(QWidget*) override {
        calls << "open " + m_state.SavedKey + (m_state.NewOrder ? " new" : " saved");
        if (saveAs)
            m_state.SavedKey = saveAs;
    }
    void openNewOrder(QWidget*) override { calls << "new"; }
    void makeOrder(const QString& selected, const QStringList& ticked, QWidget*) override {
        calls << "word " + selected + " [" + ticked.join(u',') + "]";
    }
    QStringList calls;
    const char* saveAs = nullptr;

private:
    MainState& m_state;
};

class RegisterWindowTest : public ExecutionFixture {
protected:
    RegisterWindowTest() {
        state.SectionKEY = "1";
        state.SectionNAME = "Художественная гимнастика";
        addGirl("1");
        addGirl("2");
    }
    // Saves an order of two athletes; `executed` marks it so.
    QString order(int kind, const QString& number, const QDate& date, bool executed = false) {
        Line a;
        a.girlKey = "1";
        a.grade = kind >= 4 ? 2 : -1;
        Line b = a;
        b.girlKey = "2";
        const QString key = saveOrder(kind, number, date, {a, b}).key;
        if (executed)
            database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_TRANSACT = 1 WHERE ORDER_SAVEDH_KEY = ?",
                          {key});
        return key;
    }
    frmOpenOrder& open() {
        window = std::make_unique<frmOpenOrder>(
            frmOpenOrder::Context{database, state, hooks, calls, &menus, core::Look{}, true, {}});
        return *window;
    }
    QStringList column(int cell) const {
        QStringList out;
        for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
            out << window->ListView1->topLevelItem(i)->text(cell);
        return out;
    }
    QString selectedKey() const { return window->rowCells(window->selectedRow()).value(RegisterRows::Key); }

    MainState state;
    Hooks hooks;
    Calls calls{state};
    frmMenuPic menus{state};
    std::unique_ptr<frmOpenOrder> window;
};

TEST_F(RegisterWindowTest, ListsTheSectionsNumberedOrdersByKindAndStatus) {
    const QString a = order(0, "1", QDate(2024, 9, 1), true);
    const QString b = order(0, "2", QDate(2024, 9, 2));
    const QString c = order(4, "3", QDate(2024, 9, 3));
    const QString noNumber = order(1, "", QDate(2024, 9, 4)); // saved as "б/н": listed
    const QString empty = order(1, "5", QDate(2024, 9, 5));
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_NUMB = '' WHERE ORDER_SAVEDH_KEY = ?", {empty});
    const QString other = order(0, "6", QDate(2024, 9, 6));
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_SECTION = '2' WHERE ORDER_SAVEDH_KEY = ?", {other});

    open();
    EXPECT_EQ(window->windowTitle(), QString("Сохраненные приказы (Художественная гимнастика)"));
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{a, b, c, noNumber}));
    EXPECT_EQ(column(RegisterRows::Position), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(RegisterRows::Name).first(), QString("1 от 01.09.2024"));
    EXPECT_EQ(column(RegisterRows::Name).last(), QString("б/н от 04.09.2024"));
    EXPECT_EQ(column(RegisterRows::DateKey).first(), QString("45536"));
    EXPECT_EQ(column(RegisterRows::Executed), (QStringList{"True", "False", "False", "False"}));
    EXPECT_EQ(column(RegisterRows::Status),
              (QStringList{"Проведен", "Не проведен", "Не проведен", "Не проведен"}));
    EXPECT_EQ(window->ListView1->topLevelItem(0)->foreground(0).color(), QColor(192, 0, 0));
    EXPECT_EQ(window->ListView1->topLevelItem(1)->foreground(0).color(), QColor(0, 128, 0));
    ASSERT_EQ(window->Combo1->itemText(0), QString("Все приказы"));

    window->Combo1->setCurrentIndex(1); // the kind 0
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{a, b}));
    window->Option1[1]->setChecked(true); // "Проведенные"
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{a}));
    window->Option1[2]->setChecked(true); // "Не проведенные"
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{b}));
    window->Combo1->setCurrentIndex(5); // the kind 4
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{c}));
    window->Combo1->setCurrentIndex(3); // the kind 2: nothing
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(window->Label3->text(), QString("0"));
    EXPECT_TRUE(window->CurrentKey().isEmpty());
    window->Combo1->setCurrentIndex(0);
    window->Option1[0]->setChecked(true);
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 4);
}

// The list starts sorted by the day number of the date, ascending; the first
// header click after opening sorts descending, the next ascending again.
TEST_F(RegisterWindowTest, HeaderClicksFlipTheOneDirection) {
    const QString jan = order(0, "10", QDate(2024, 1, 15));
    const QString feb = order(0, "9", QDate(2024, 2, 1));
    const QString dec = order(0, "100", QDate(2023, 12, 31));
    open();
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{dec, jan, feb}));
    EXPECT_EQ(window->ListView1->header()->sortIndicatorSection(), RegisterRows::Date);

    window->ListView1_ColumnClick(RegisterRows::Number);
    EXPECT_EQ(column(RegisterRows::Number), (QStringList{"9", "100", "10"})); // text order, descending
    EXPECT_EQ(window->ListView1->header()->sortIndicatorSection(), RegisterRows::Number);
    EXPECT_EQ(window->ListView1->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(RegisterRows::Position), (QStringList{"1", "2", "3"}));

    window->ListView1_ColumnClick(RegisterRows::Date); // by the day number, not the text
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{dec, jan, feb}));
    EXPECT_EQ(window->ListView1->header()->sortIndicatorOrder(), Qt::AscendingOrder);

    window->ListView1_ColumnClick(RegisterRows::Position); // "№" does not sort
    EXPECT_EQ(column(RegisterRows::Key), (QStringList{dec, jan, feb}));
    EXPECT_TRUE(window->sort().ascending());
}

TEST_F(RegisterWindowTest, AnExecutedOrderIsNotDeletedAndTheQuestionNamesTheOrder) {
    const QString executed = order(0, "1", QDate(2024, 9, 1), true);
    const QString plain = order(0, "2", QDate(2024, 9, 2));
    open();
    window->selectRow(0);
    window->FillTables();
    window->mnuDelete_Click();
    EXPECT_EQ(env.prompt.messages(),
              QStringList{"Приказ проведен, удаление невозможно! Сначала отмените приказ."});
    EXPECT_EQ(count("ORDERS_SAVEDH", "ORDER_SAVEDH_KEY = ?", {executed}), 1);

    env.prompt.asked.clear();
    window->selectRow(1);
    window->FillTables();
    env.prompt.answer(ui::Answer::No);
    window->mnuDelete_Click();
    EXPECT_EQ(env.prompt.last().text, QString("Удалить приказ \"2 от 02.09.2024\"?"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Question);
    EXPECT_EQ(count("ORDERS_SAVEDH"), 2);

    env.prompt.answer(ui::Answer::Yes);
    window->mnuDelete_Click();
    EXPECT_EQ(count("ORDERS_SAVEDH", "ORDER_SAVEDH_KEY = ?", {plain}), 0);
    EXPECT_EQ(count("ORDERS_SAVEDS", "ORDER_SAVEDS_PARENT = ?", {plain}), 0); // its lines go with it
    EXPECT_EQ(column(RegisterRows::Key), QStringList{executed});
    EXPECT_EQ(window->CurrentKey(), executed);
}

TEST_F(RegisterWindowTest, SearchTicksAndTheRightSide) {
    const QString a = order(0, "1", QDate(2024, 9, 1));
    const QString b = order(4, "2", QDate(2024, 10, 1), true);
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_BLANK = 1 WHERE ORDER_SAVEDH_KEY = ?", {b});
    open();
    EXPECT_EQ(selectedKey(), a);
    EXPECT_EQ(window->Label3->text(), QString("2"));
    EXPECT_FALSE(window->Check1->isChecked());

    window->Text1->setText("ОТ 01.10");
    window->Text1_KeyUp(Qt::Key_0);
    EXPECT_EQ(selectedKey(), b);
    EXPECT_EQ(state.SavedKey, b);
    EXPECT_TRUE(window->ListView1->topLevelItem(1)->font(0).bold());
    EXPECT_TRUE(window->Check1->isChecked());
    EXPECT_EQ(window->Check1->toolTip(),
              QString("Отменить приказ (вернуть данные спортсменов в состояние до приказа)"));
    EXPECT_TRUE(window->Check2->isChecked());

    window->Text1->setText("нет такого");
    window->Text1_KeyUp(Qt::Key_A);
    EXPECT_EQ(selectedKey(), b);
    EXPECT_FALSE(window->ListView1->topLevelItem(1)->font(0).bold());
    window->Text1->clear();
    window->Text1_KeyUp(Qt::Key_Backspace);
    EXPECT_EQ(selectedKey(), a);

    // Ticking a row selects it; the letterhead box stores the flag at once.
    window->ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(selectedKey(), b);
    window->Check2->setChecked(false);
    EXPECT_FALSE(
        field("SELECT ORDER_SAVEDH_BLANK FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {b}).toBool());
    EXPECT_EQ(window->rowCells(1)[RegisterRows::Letterhead], QString("False"));

    // Word: the question, then the selected and the ticked orders.
    env.prompt.answer(ui::Answer::Yes);
    window->mnuMakeOrder_Click();
    EXPECT_EQ(env.prompt.last().text, QString("Сформировать приказ в Word?"));
    EXPECT_EQ(calls.calls, QStringList{"word " + b + " [" + b + "]"});
}

// The toggle executes the selected order and cancels it again; the row and
// the toggle follow, the main window is refreshed.
TEST_F(RegisterWindowTest, TheToggleExecutesAndCancels) {
    const QString key = order(0, "1", QDate(2024, 9, 1));
    open();
    env.prompt.answer(ui::Answer::Yes);
    QTest::mousePress(window->Check1, Qt::RightButton);
    EXPECT_EQ(env.prompt.messages().last(), QString("Обновление завершено. Обновлены данные 2 спортсменов."));
    EXPECT_EQ(window->rowCells(0)[RegisterRows::Status], QString("Проведен"));
    EXPECT_EQ(window->rowCells(0)[RegisterRows::Executed], QString("True"));
    EXPECT_TRUE(window->Check1->isChecked());
    EXPECT_EQ(girl("1").value("GIRL_IN_ORD").toString(), key);
    EXPECT_EQ(hooks.calls, (QStringList{"FillList", "FillCard"}));

    env.prompt.answer(ui::Answer::Yes);
    QTest::mousePress(window->Check1, Qt::LeftButton);
    EXPECT_EQ(env.prompt.messages().last(),
              QString("Отмена приказа завершена. Восстановлены данные 2 спортсменов."));
    EXPECT_EQ(window->rowCells(0)[RegisterRows::Status], QString("Не проведен"));
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_EQ(count("PREV"), 0);

    // No answer to the question: nothing changes, the toggle keeps its state.
    QTest::mousePress(window->Check1, Qt::LeftButton);
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_FALSE(field("SELECT ORDER_SAVEDH_TRANSACT FROM ORDERS_SAVEDH").toBool());
}

// An order whose kind cell holds no whole number (an older or damaged file)
// is refused as a kind without rules, never executed as an enrolment.
TEST_F(RegisterWindowTest, AnOrderWhoseKindIsNoNumberIsRefusedAsAKindWithoutRules) {
    const QString key = order(0, "1", QDate(2024, 9, 1));
    const QStringList before = dump();
    for (const db::Value& kind : {db::Value(), db::Value(""), db::Value("x"), db::Value(" ")}) {
        SCOPED_TRACE(kind.toString().toStdString());
        database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_IND = ? WHERE ORDER_SAVEDH_KEY = ?",
                      {kind, key});
        open();
        env.prompt.answer(ui::Answer::Yes);
        QTest::mousePress(window->Check1, Qt::LeftButton);
        EXPECT_TRUE(env.prompt.messages().last().startsWith(
            "Для данного типа приказа настройки обновления базы не определены. "));
        EXPECT_TRUE(girl("1").value("GIRL_IN_ORD").toString().isEmpty());
        EXPECT_EQ(count("PREV"), 0);
        EXPECT_FALSE(window->Check1->isChecked());
        EXPECT_EQ(window->rowCells(0)[RegisterRows::Status], QString("Не проведен"));
    }
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_IND = 0 WHERE ORDER_SAVEDH_KEY = ?", {key});
    EXPECT_EQ(dump(), before);
}

TEST_F(RegisterWindowTest, OpenNewAndAnEmptyRegister) {
    open();
    window->mnuMakeOrder_Click(); // nothing listed: no question
    window->mnuDelete_Click();
    window->LoadOrder();
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_TRUE(calls.calls.isEmpty());
    QTest::mousePress(window->Check1, Qt::LeftButton);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    // A new order saved in the editor is listed and selected afterwards.
    window->mnuNew_Click();
    EXPECT_EQ(calls.calls, QStringList{"new"});
    const QString a = order(0, "1", QDate(2024, 9, 1));
    const QString b = order(0, "2", QDate(2024, 9, 2));
    state.SavedKey = b;
    window->Combo1->setCurrentIndex(2);
    window->mnuNew_Click();
    EXPECT_EQ(window->Combo1->currentIndex(), 0);
    EXPECT_EQ(selectedKey(), b);

    // Open hands the current order to the editor, then shows the order last saved there.
    window->selectRow(0);
    window->FillTables();
    calls.calls.clear();
    calls.saveAs = "999";
    state.NewOrder = true;
    window->mnuOpen_Click();
    EXPECT_EQ(calls.calls, QStringList{"open " + a + " saved"});
    EXPECT_EQ(selectedKey(), a); // no order 999: the top row
}

// Every way of closing the register builds the main window's journal again:
// the close box, "Выход" of the menu and of the tool bar, and Esc.
TEST_F(RegisterWindowTest, EveryWayOfClosingBuildsTheJournalAgain) {
    order(0, "1", QDate(2024, 9, 1));
    const std::pair<const char*, std::function<void(frmOpenOrder&)>> ways[] = {
        {"close box", [](frmOpenOrder& w) { w.close(); }},
        {"menu", [](frmOpenOrder& w) { w.mnuExit->trigger(); }},
        {"tool bar", [](frmOpenOrder& w) { w.Toolbar1_ButtonClick("tlbExit"); }},
        {"Esc on the list", [](frmOpenOrder& w) { QTest::keyClick(w.ListView1, Qt::Key_Escape); }},
        {"Esc in the search box", [](frmOpenOrder& w) { QTest::keyClick(w.Text1, Qt::Key_Escape); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        open().show();
        hooks.calls.clear();
        close(*window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(hooks.calls, QStringList{"FormatFlexGrid5"});
    }
}

// Enter on the list opens the selected order; the Enter that closes one of
// the register's messages (the refusal to delete an executed order, the
// delete and Word questions) is released on the list and opens nothing.
TEST_F(RegisterWindowTest, EnterOpensTheOrderButNotTheEnterThatClosedAMessage) {
    const QString key = order(0, "1", QDate(2024, 9, 1), true);
    open();
    window->show();
    window->ListView1->setFocus();
    testenv::closeMessageBoxWithEnter(window->ListView1,
                                      "Приказ проведен, удаление невозможно! Сначала отмените приказ.");
    EXPECT_TRUE(calls.calls.isEmpty());

    QTest::keyClick(window->ListView1, Qt::Key_Return);
    EXPECT_EQ(calls.calls, QStringList{"open " + key + " saved"});
}

// The attached file is the editor's code with the register's icons: the
// path is stored and shown in the row, a missing file is reported, a path
// that names no file at all is reported with the critical icon.
TEST_F(RegisterWindowTest, TheAttachedFileOfTheCurrentOrder) {
    const QString a = order(0, "1", QDate(2024, 9, 1));
    open();
    env.prompt.answer(QString("/docs/приказ.pdf"));
    window->mnuClipOrder->trigger();
    EXPECT_EQ(env.prompt.last().kind, ui::ScriptedPrompt::Kind::OpenFile);
    EXPECT_EQ(window->rowCells(0)[RegisterRows::Path], QString("/docs/приказ.pdf"));
    EXPECT_EQ(field("SELECT ORDER_SAVEDH_PATH FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {a}).toString(),
              QString("/docs/приказ.pdf"));

    window->mnuView->trigger();
    EXPECT_EQ(env.prompt.last().text, QString("Файл /docs/приказ.pdf отсутствует или переименован!"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);

    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_PATH = '/docs/' WHERE ORDER_SAVEDH_KEY = ?", {a});
    window->FillList();
    window->FillTables();
    window->mnuView->trigger();
    EXPECT_EQ(env.prompt.last().text, QString("Файл /docs/ отсутствует или переименован!"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);

    // No file: the offer to attach one; No leaves the order without.
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_PATH = NULL WHERE ORDER_SAVEDH_KEY = ?", {a});
    window->FillList();
    window->FillTables();
    env.prompt.answer(ui::Answer::No);
    window->mnuView->trigger();
    EXPECT_EQ(env.prompt.last().text,
              QString("К данному приказу нет прикрепленных файлов. Прикрепить? (файл любого формата)"));
    EXPECT_TRUE(
        field("SELECT ORDER_SAVEDH_PATH FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {a}).isNull());
}

// The template editor changes the kinds: the kind filter is refilled when
// the register becomes active again and keeps the kind it filtered by.
TEST_F(RegisterWindowTest, TheKindFilterFollowsTheTemplateEditor) {
    order(0, "1", QDate(2024, 9, 1));
    order(2, "2", QDate(2024, 9, 2));
    open();
    window->Combo1->setCurrentIndex(3); // kind 2
    ASSERT_EQ(column(RegisterRows::Number), QStringList{"2"});
    const int before = window->Combo1->count();
    ASSERT_TRUE(orders::OrderKinds(database).add("Сборы", {}, "1", "Клуб").done);
    const auto activate = [this] {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &event);
    };
    activate();
    EXPECT_EQ(window->Combo1->count(), before) << "nothing told the register";

    ++state.OrderKindsRevision;
    activate();
    ASSERT_EQ(window->Combo1->count(), before + 1);
    EXPECT_EQ(window->Combo1->itemText(before), QString("Сборы"));
    EXPECT_EQ(window->Combo1->currentIndex(), 3);
    EXPECT_EQ(column(RegisterRows::Number), QStringList{"2"});

    window->Combo1->setCurrentIndex(before);
    EXPECT_TRUE(column(RegisterRows::Number).isEmpty());
    ASSERT_TRUE(orders::OrderKinds(database).remove(before - 1).done);
    ++state.OrderKindsRevision;
    activate();
    EXPECT_EQ(window->Combo1->count(), before);
    EXPECT_EQ(window->Combo1->currentIndex(), 0) << "the kind is gone: every order";
    EXPECT_EQ(column(RegisterRows::Number).size(), 2);
}

// The register opens with "№" in view, and every refill brings it back to
// its left edge; every command of its menu and tool bar has a picture; the
// execute toggle has a picture of its own, another when the order is
// executed, and then it is plainly down: ticked, bold and green.
TEST_F(RegisterWindowTest, OpensAtItsLeftEdgeWithAPictureForEveryCommand) {
    for (int i = 1; i <= 3; ++i)
        order(i == 2 ? 6 : 0, QStringLiteral("%1-к/2025").arg(120 + i), QDate(2025, 9, i), i == 1);
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_PATH = ?",
                  {"/home/administrator/Документы/Приказы 2025/Приказ № 121-к от 01.09.2025.docx"});
    open();
    window->resize(700, 500);
    window->show();
    QApplication::processEvents();
    QScrollBar* sideways = window->ListView1->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the list is wider than its frame";
    EXPECT_EQ(sideways->value(), 0);
    sideways->setValue(sideways->maximum());
    window->Option1[2]->setChecked(true); // a refill
    QApplication::processEvents();
    EXPECT_EQ(sideways->value(), 0);

    for (QAction* a : window->mnuFile->actions())
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
        }
    for (QAction* a : window->Toolbar1->actions())
        if (a->objectName().startsWith("tlb")) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }
    orders::ExecuteToggle* toggle = window->Check1;
    const QIcon icon = toggle->icon();
    EXPECT_NE(icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage(),
              icon.pixmap(16, QIcon::Normal, QIcon::On).toImage());
    window->Option1[0]->setChecked(true);
    window->ListView1->setCurrentItem(window->ListView1->topLevelItem(0)); // the executed one
    QApplication::processEvents();
    ASSERT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), QString("Приказ проведен"));
    const QImage down = toggle->grab().toImage();
    window->ListView1->setCurrentItem(window->ListView1->topLevelItem(1));
    QApplication::processEvents();
    ASSERT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), QString("Провести приказ"));
    const QImage up = toggle->grab().toImage();
    const QColor green = down.pixelColor(down.width() - 4, down.height() / 2);
    EXPECT_GT(green.green(), green.red() + 20) << "an executed order's toggle is green";
    EXPECT_NE(up.pixelColor(up.width() - 4, up.height() / 2), green);
}

// The register opens with its orders' dates in view, on the smallest screen
// planned for and in a large window alike, the lines frame keeping its
// room; once the user drags the splitter, it stays where it was put.
TEST_F(RegisterWindowTest, OpensWithTheDatesInViewUntilTheSplitterIsDragged) {
    order(6, "131-к/2025", QDate(2025, 10, 15), true);
    order(0, "125-к/2025", QDate(2025, 9, 1));
    const auto dateInView = [this] {
        QHeaderView* header = window->ListView1->header();
        const int left = header->sectionViewportPosition(RegisterRows::Date);
        return left >= 0 &&
               left + header->sectionSize(RegisterRows::Date) <= window->ListView1->viewport()->width();
    };
    const auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    open();
    window->show();
    settle();
    for (const QSize& size : {QSize(), QSize(1600, 1000), QSize(1000, 600)}) {
        SCOPED_TRACE(size.width());
        if (size.isValid())
            window->resize(size);
        settle();
        EXPECT_TRUE(dateInView()) << window->Frame1->width() << " of " << window->width();
        EXPECT_EQ(window->ListView1->horizontalScrollBar()->value(), 0);
        EXPECT_GE(window->Frame2->width(), window->Frame2->minimumSizeHint().width());
    }

    // Dragged to the left, the splitter stays there at the next size.
    const auto mouse = [this](QEvent::Type type, int x) {
        QMouseEvent e(type, QPointF(x, 5), window->imgSplitter->mapToGlobal(QPointF(x, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->imgSplitter, &e);
    };
    const int before = window->Frame1->width();
    mouse(QEvent::MouseButtonPress, 2);
    mouse(QEvent::MouseMove, -150);
    mouse(QEvent::MouseButtonRelease, -150);
    settle();
    const int dragged = window->Frame1->width();
    EXPECT_LT(dragged, before - 100);
    window->resize(1300, 800);
    settle();
    EXPECT_EQ(window->Frame1->width(), dragged);
}

TEST(RegisterLayoutTest, TheSplitterAndTheBarKeepTheirLimits) {
    using orders::RegisterLayout;
    EXPECT_EQ(RegisterLayout::clampSplitter(800, 15000), 1500);
    EXPECT_EQ(RegisterLayout::clampSplitter(14000, 15000), 13000);
    EXPECT_EQ(RegisterLayout::clampSplitter(6000, 15000), 6000);
    const RegisterLayout::Geometry g = RegisterLayout::compute(6000, 15000, 60);
    EXPECT_EQ(g.frame1Width, 6000);
    EXPECT_EQ(g.frame2Left, 6160);
    EXPECT_EQ(g.frame2Width, 8520);
    // Frames whose controls need more than the limits keep what they need.
    EXPECT_EQ(RegisterLayout::clampSplitter(800, 15000, 4500, 0), 4500);
    EXPECT_EQ(RegisterLayout::clampSplitter(14000, 15000, 0, 6000), 15000 - 480 - 6000);
    EXPECT_EQ(RegisterLayout::leastWidth(4500, 6000), 4500 + 480 + 6000);
    EXPECT_EQ(RegisterLayout::leastWidth(0, 0), 3500) << "1500 on the left and 2000 beyond";
    EXPECT_EQ(RegisterLayout::dragBar(6000, -9000, 15000), 500);
    EXPECT_EQ(RegisterLayout::dragBar(6000, 9000, 15000), 14500);
    EXPECT_EQ(RegisterLayout::dragBar(6000, 300, 15000), 6260);
}

} // namespace
