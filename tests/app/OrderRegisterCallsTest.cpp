#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

class OrderRegisterCallsTest : public MainWindowFixture {};

// "Сохраненные приказы" opens the register over the main window; closing it
// rebuilds the attendance grid.
TEST_F(OrderRegisterCallsTest, SavedOrdersOpenTheRegister) {
    start();
    window->setCalls(nullptr);
    listAthlete(QStringLiteral("Иванова Анна"), QStringLiteral("1"));
    window->calls.clear();
    QString shown;
    QString caption;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(w->metaObject()->className());
            caption = w->windowTitle();
            w->close();
        }
    });
    action("mnuSavedOrders")->trigger();
    EXPECT_EQ(shown, QString("orders::frmOpenOrder"));
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Сохраненные приказы (")));
    EXPECT_TRUE(window->calls.contains("FormatFlexGrid5"));
}

// The button "V" beside the section list makes every snapshot's athlete active.
TEST_F(OrderRegisterCallsTest, TheVButtonMarksEverySnapshotActive) {
    data().exec("INSERT INTO PREV (PREV_ORDER_KEY, PREV_GIRL_EXIST) VALUES ('1', 0), ('2', 1), ('3', 0)");
    start();
    window->setCalls(nullptr);
    window->findChild<QPushButton*>("Command12")->click();
    EXPECT_EQ(data().scalar("SELECT COUNT(*) FROM PREV WHERE PREV_GIRL_EXIST = 1").toInt(), 3);
}

} // namespace
