// The card's handlers over a data file that refuses what they do: the
// program goes on, the user reads "Ошибка N …", nothing is half-done, and
// the same handler works again once the file lets it.

#include "AthleteFixture.h"
#include "RecordingWindows.h"

#include "athletes/AttachedFile.h"
#include "athletes/OrdersTab.h"
#include "athletes/PaymentsTab.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>

using athletes::AttachedFile;
using athletes::OrdersTab;
using athletes::PaymentsTab;
using athletes_test::AthleteFixture;
using athletes_test::RecordingWindows;

namespace {

class RefusedChangeTest : public AthleteFixture {
protected:
    void SetUp() override { id = addGirl("1", "Иванова Анна", {{"GIRL_KEY", "12"}}); }
    athletes::CardContext context() {
        return {database, state, windows, windows, [this]() -> std::optional<std::int64_t> { return id; }};
    }
    void refuse(const char* table, const char* what) {
        database.execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN "
                                           "SELECT RAISE(ABORT, 'изменение запрещено'); END;")
                                .arg(QLatin1String(what), QLatin1String(table)));
    }
    void allow() { database.execScript("DROP TRIGGER refuse"); }

    std::int64_t id = 0;
    MainState state;
    RecordingWindows windows{state};
};

TEST_F(RefusedChangeTest, DeleteKeyInThePaymentsList) {
    const auto pay = addRow("PAYMENTS", {{"PAYMENT_PARENT", "12"},
                                         {"PAYMENT_YEAR", 2024},
                                         {"PAYMENT_MONTH_IND", 0},
                                         {"PAYMENT_TOPAY", 1000.0},
                                         {"PAYMENT_SUM", 1500.0},
                                         {"PAYMENT_DATE", "05.01.2024"}});
    database.exec("UPDATE PAYMENTS SET PAYMENT_KEY = ? WHERE PAYMENT_ID = ?", {QString::number(pay), pay});
    PaymentsTab tab(context());
    tab.FillPayment();
    tab.ListView4->selectRow(0);
    refuse("PAYMENTS", "DELETE");

    env.prompt.answer(ui::Answer::Yes);
    QTest::keyClick(tab.ListView4, Qt::Key_Delete);
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Удалить оплату 1500.00 от 05.01.2024?", "Ошибка 19 изменение запрещено"}));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("PAYMENTS"), 1);
    EXPECT_EQ(tab.ListView4->topLevelItemCount(), 1);

    allow();
    env.prompt.answer(ui::Answer::Yes);
    QTest::keyClick(tab.ListView4, Qt::Key_Delete);
    EXPECT_EQ(count("PAYMENTS"), 0);
    EXPECT_EQ(tab.ListView4->topLevelItemCount(), 0);
}

TEST_F(RefusedChangeTest, DeleteKeyAndKindFilterInTheOrdersList) {
    addRow("ORDERS", {{"ORDER_NUMBER", "7-к"},
                      {"ORDER_DATE", "2024-09-01"},
                      {"ORDER_TYPE_IND", 0},
                      {"ORDER_PARENT", "12"},
                      {"ORDER_KEY", "7-к"}});
    OrdersTab tab(context());
    tab.FillCombo8();
    tab.FillOrders();
    tab.ListView3->selectRow(0);
    refuse("ORDERS", "DELETE");

    env.prompt.answer(ui::Answer::Yes);
    QTest::keyClick(tab.ListView3, Qt::Key_Delete);
    EXPECT_EQ(env.prompt.messages(), (QStringList{"Удалить 7-к?", "Ошибка 19 изменение запрещено"}));
    EXPECT_EQ(count("ORDERS"), 1);
    EXPECT_EQ(tab.ListView3->topLevelItemCount(), 1);

    // The kind filter over a history table the list cannot read.
    env.prompt.asked.clear();
    database.execScript("ALTER TABLE ORDERS RENAME COLUMN ORDER_GRADE TO ORDER_GRADE_OLD");
    tab.Combo8->setFocus();
    QTest::keyClick(tab.Combo8, Qt::Key_Down);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text, "Ошибка 1 no such column: ORDER_GRADE");
    EXPECT_EQ(tab.Combo8->currentIndex(), 1);

    database.execScript("ALTER TABLE ORDERS RENAME COLUMN ORDER_GRADE_OLD TO ORDER_GRADE");
    QTest::keyClick(tab.Combo8, Qt::Key_Up);
    EXPECT_EQ(tab.ListView3->topLevelItemCount(), 1);
    allow();
    tab.ListView3->selectRow(0);
    env.prompt.answer(ui::Answer::Yes);
    QTest::keyClick(tab.ListView3, Qt::Key_Delete);
    EXPECT_EQ(count("ORDERS"), 0);
}

TEST_F(RefusedChangeTest, AttachmentQuestionAndDetach) {
    const QString path = env.path("Дело.pdf");
    database.exec("UPDATE GIRLS SET GIRL_DELO_P = ? WHERE ID = ?", {path, id});
    QToolButton button;
    AttachedFile file(AttachedFile::Kind::PersonalFile, &button, database,
                      [this] { return std::optional(id); });
    file.setTag(path);

    // Detach ("Нет") refused: the link stays, in the file and on the button.
    refuse("GIRLS", "UPDATE OF GIRL_DELO_P");
    env.prompt.answer(ui::Answer::No);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Открыть файл " + path + "? ('Да' - открыть; 'Нет' - открепить)",
                           "Ошибка 19 изменение запрещено"}));
    EXPECT_EQ(database.scalar("SELECT GIRL_DELO_P FROM GIRLS WHERE ID = ?", {id}).toString(), path);
    EXPECT_EQ(file.tag(), path);

    // The question cannot be asked: the athlete's row cannot be read.
    env.prompt.asked.clear();
    allow();
    database.execScript("ALTER TABLE GIRLS RENAME COLUMN GIRL_DELO_P TO GIRL_DELO_OLD");
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(env.prompt.messages(), QStringList{"Ошибка 1 no such column: GIRL_DELO_P"});

    database.execScript("ALTER TABLE GIRLS RENAME COLUMN GIRL_DELO_OLD TO GIRL_DELO_P");
    env.prompt.answer(ui::Answer::No);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(database.scalar("SELECT GIRL_DELO_P FROM GIRLS WHERE ID = ?", {id}).toString(), "");
    EXPECT_TRUE(file.tag().isEmpty());
}

} // namespace
