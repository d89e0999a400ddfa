/*
 * Drives the reports through the main window's menu, tool bar and popup handlers, then reads the
 * produced documents back. SetUp stores two athletes with two orders and a payment, loads frmMain
 * and puts one athlete on the card. Where a question is expected, its answer is queued before the
 * step that asks it; the prompt's text, the count of opened documents and the contents of the last
 * one are checked afterwards. Prompts and documents pile up during a test, so the counts include
 * its earlier steps.
 */
#include "ReportsFixture.h"

#include "app/MainCommands.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "reports/frmUnload.h"

#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>

using namespace reports_test;
using ui::Answer;

namespace {

// The reports as the main window starts them: its menu, tool bar and the
// card's popups, over its own athlete list.
class ShellReportsTest : public ReportsFixture {
protected:
    // The order matters: the rows must be stored before Form_Load fills the list from them, and
    // the selection must be made before FillCard, which takes the card's name from it. The scope
    // questions quote that name.
    void SetUp() override {
        anna = addGirl(QStringLiteral("Антонова Анна"), {{"GIRL_EXIST", 1}});
        vera = addGirl(QStringLiteral("Борисова Вера"), {{"GIRL_EXIST", 0}, {"GIRL_GRADE", "КМС"}});
        // Two orders of different kinds, 3 and 0, for one athlete: a report limited to one kind
        // can then be told from a report of all kinds by its row count.
        addRow("ORDERS", {{"ORDER_PARENT", QString::number(vera)},
                          {"ORDER_TYPE_IND", 3},
                          {"ORDER_TYPE", "Отчисление"},
                          {"ORDER_NUMBER", "44"},
                          {"ORDER_DATE", "2023-05-31"}});
        addRow("ORDERS", {{"ORDER_PARENT", QString::number(vera)},
                          {"ORDER_TYPE_IND", 0},
                          {"ORDER_TYPE", "Зачисление"},
                          {"ORDER_NUMBER", "4"},
                          {"ORDER_DATE", "2020-09-01"}});
        addRow("PAYMENTS", {{"PAYMENT_PARENT", QString::number(anna)},
                            {"PAYMENT_YEAR", 2024},
                            {"PAYMENT_MONTH", "Май"},
                            {"PAYMENT_TOPAY", 900.0}});
        window = std::make_unique<frmMain>();
        ASSERT_TRUE(window->Form_Load({}));
        // Both are listed, including the athlete whose GIRL_EXIST is 0.
        ASSERT_EQ(window->athletes().ListView1->topLevelItemCount(), 2);
        ASSERT_TRUE(window->athletes().selectById(vera));
        window->athletes().FillCard();
        ASSERT_EQ(window->athletes().cardName(), QStringLiteral("Борисова Вера"));
    }
    // Finds the action by its object name, so `item` must name an action inside the window. The
    // report has run by the time this returns.
    void trigger(const char* item) { window->findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
    // The athlete rows of the last workbook: number and name.
    QStringList names() {
        // Starts below the heading row and takes only rows whose first cell holds a number, which
        // passes over the other rows of a block. A 2 beside "Борисова Вера" gives "2 Борисова
        // Вера".
        const auto book = office::WorkbookReader::open(document());
        QStringList out;
        for (int r = 2; r <= book.rowCount(0); ++r)
            if (book.cell(0, r, 1).type == office::CellValue::Type::Number)
                out << book.cell(0, r, 1).toText() + u' ' + book.cell(0, r, 2).toText();
        return out;
    }

    std::int64_t anna = 0, vera = 0;
    std::unique_ptr<frmMain> window;
};

// The reports menu asks its scope question; No gives the selected athlete
// alone, numbered 1; Yes every listed athlete; Отмена nothing.
TEST_F(ShellReportsTest, TheMenuQuestionDecidesWhoIsReported) {
    // Queued first, because the question is asked and the workbook made inside trigger().
    answer(Answer::No);
    trigger("mnuMainInfo");
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.asked[0].text, "Выгрузить данные по всем спортсменам или только по Борисова Вера ? "
                                        "(Да-Для всех, Нет-Для Борисова Вера)");
    ASSERT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Основные сведения.xlsx"));
    EXPECT_EQ(names(), (QStringList{"1 Борисова Вера"}));
    // The menu item always adds the order columns.
    EXPECT_EQ(office::WorkbookReader::open(document()).columnCount(0), 43);

    answer(Answer::Yes);
    trigger("mnuMainInfo");
    // The same athlete was number 1 when reported alone and is number 2 here, behind the other
    // one.
    EXPECT_EQ(names(), (QStringList{"1 Антонова Анна", "2 Борисова Вера"}));

    answer(Answer::Cancel);
    trigger("mnuPayments");
    EXPECT_EQ(env.prompt.last().text, "Выгрузить Оплаты по всем спортсменам или только по Борисова Вера ? "
                                      "(Да-Для всех, Нет-Для Борисова Вера)");
    // Still the two workbooks of the mnuMainInfo steps: a cancelled question hands nothing over.
    EXPECT_EQ(env.shell.opened.size(), 2);

    answer(Answer::No);
    trigger("mnuEvents");
    EXPECT_EQ(env.prompt.last().text,
              "Выгрузить Соревнования по всем спортсменам или только по Борисова Вера ? "
              "(Да-Для всех, Нет-Для Борисова Вера)");
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Соревнования.xlsx"));
    EXPECT_EQ(names(), (QStringList{"1 Борисова Вера"}));

    // The popup of the card's orders list runs the menu item; the toolbar's
    // order type chooses the kind.
    window->athletes().Combo8->setCurrentIndex(4); // kind 3, the expulsion
    answer(Answer::No);
    window->mnuToExcelOrders_Click();
    EXPECT_EQ(env.prompt.last().text, "Выгрузить Приказы по всем спортсменам или только по Борисова Вера ? "
                                      "(Да-Для всех, Нет-Для Борисова Вера)");
    // The athlete is in row 2, the headings of her orders in row 3 and order 44 in row 4. A row
    // count of 4 shows that her other order, of kind 0, was left out.
    const auto orders = office::WorkbookReader::open(document());
    EXPECT_EQ(orders.cell(0, 2, 2).toText(), QStringLiteral("Борисова Вера"));
    EXPECT_EQ(orders.cell(0, 3, 5).toText(), QStringLiteral("Из группы"));
    EXPECT_EQ(orders.cell(0, 4, 3).toText(), QStringLiteral("44"));
    EXPECT_EQ(orders.rowCount(0), 4);

    answer(Answer::Yes);
    window->mnuToExcelPayment_Click();
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Оплаты.xlsx"));
    // The amount stored as 900.0 reads back without decimals.
    EXPECT_EQ(office::WorkbookReader::open(document()).cell(0, 4, 4).toText(), QStringLiteral("900"));
}

// The tool bar: the chooser picks the report and its scope; the card button
// asks the card's own question.
TEST_F(ShellReportsTest, TheToolbarRunsTheChosenReport) {
    // The button click below blocks in the chooser's own event loop, so the input has to be
    // scheduled beforehand. The timer fires once that loop runs, when the chooser is the active
    // modal widget.
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<reports::frmUnload*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(w->Check1->text(), QStringLiteral("Только Борисова Вера"));
            w->Combo1->setCurrentIndex(2);
            w->Check1->setChecked(true);
            w->Command1_Click(0);
        }
    });
    window->commands().Toolbar1_ButtonClick(QStringLiteral("tlbExcel"));
    // The index picked in Combo1 is what ends up in RepType; 2 is the orders report.
    EXPECT_EQ(window->state().RepType, 2);
    ASSERT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Приказы.xlsx"));
    const auto orders = office::WorkbookReader::open(document());
    EXPECT_EQ(orders.cell(0, 2, 2).toText(), QStringLiteral("Борисова Вера"));
    EXPECT_EQ(orders.rowCount(0), 5); // both orders, all kinds

    // Button 1 is the cancel button, so the document count must stay at 1.
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<reports::frmUnload*>(QApplication::activeModalWidget()))
            w->Command1_Click(1);
    });
    window->commands().Toolbar1_ButtonClick(QStringLiteral("tlbExcel"));
    EXPECT_EQ(env.shell.opened.size(), 1);

    answer(Answer::No);
    window->commands().Toolbar1_ButtonClick(QStringLiteral("tlbCard"));
    EXPECT_EQ(env.prompt.last().text, "Сформировать карточки для всех или только для Борисова Вера ? "
                                      "(Да-Для всех, Нет-Для Борисова Вера)");
    // One workbook from the chooser and now one card.
    ASSERT_EQ(env.shell.opened.size(), 2);
    const auto card = officefiles::readDocx(document());
    // The card is a Word document, so it is read by paragraphs and not by cells. The second check
    // is the one that shows the answer limited it to one athlete.
    EXPECT_TRUE(card.paragraphTexts().contains(QStringLiteral("Борисова Вера")));
    EXPECT_FALSE(card.paragraphTexts().contains(QStringLiteral("Антонова Анна")));
}

} // namespace
