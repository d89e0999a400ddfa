/*
 * Works the popup menus of frmMenuPic as a user does, by keys sent to the open menu. The key press
 * is queued on a zero timer first, then PopupMenu opens the menu, and the result is read as soon
 * as that call returns. The first tests put the host over a bare MainState and read the menus'
 * items or PicIndex; the others take the host from the main window and look at the operations the
 * fixture recorded.
 */
#include "MainWindowFixture.h"

#include "core/MainState.h"
#include "core/frmMenuPic.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Chooses `item` in the popup that is about to open, through the keyboard,
// as a user would; an empty name closes it without a choice.
void chooseInNextPopup(const QString& item) {
    // The lambda keeps its own copy of `item`, since it runs from the event loop after this
    // function has returned.
    QTimer::singleShot(0, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (item.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        // Return triggers the active action, so the item is made active first; it is found by
        // object name, not by caption.
        menu->setActiveAction(menu->findChild<QAction*>(item));
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

TEST(MenuPicTest, NineteenPopupsWhoseItemsCarryTheirPictures) {
    MainState state;
    frmMenuPic host(state);
    EXPECT_EQ(frmMenuPic::popups().size(), 19u);
    EXPECT_FALSE(host.isVisible());
    for (const frmMenuPic::Popup& p : frmMenuPic::popups()) {
        QMenu* menu = host.popup(QString::fromLatin1(p.name));
        ASSERT_NE(menu, nullptr) << p.name;
        ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(p.items.size()));
        for (const QAction* a : menu->actions()) {
            SCOPED_TRACE(a->objectName().toStdString());
            // Having no text and being a separator must go together, so a blank item fails here;
            // only the others need a picture.
            EXPECT_EQ(a->isSeparator(), a->text().isEmpty());
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull());
            }
        }
    }
    EXPECT_EQ(host.item("mnuElToList")->text(), "Добавть в набор");
    EXPECT_EQ(host.item("mnuVisit(5)")->text(), "Удалить отметку");
}

TEST(MenuPicTest, AttendanceMarksComeBackThroughPicIndexWhenTheMenuHasClosed) {
    MainState state;
    frmMenuPic host(state);
    struct Case {
        const char* item;
        int expected;
    };
    for (const Case& c :
         {Case{"mnuVisit(2)", 2}, Case{"mnuVisit(0)", 0}, Case{"mnuVisit(5)", 5}, Case{"", -1}}) {
        SCOPED_TRACE(c.item);
        // Reset each round, or the 5 of "mnuVisit(5)" would still stand when Escape must leave -1.
        state.PicIndex = -1;
        chooseInNextPopup(QString::fromLatin1(c.item));
        host.PopupMenu(QStringLiteral("mnuPupUp19"), QPoint(100, 100));
        EXPECT_EQ(state.PicIndex, c.expected);
    }
}

class MainPopupsTest : public MainWindowFixture {};

TEST_F(MainPopupsTest, TheMainWindowsPopupItemsReachItsOperations) {
    start();
    frmMenuPic& host = window->menuPic();
    // "Загрузить список из Excel" of the list's popup: the import, with the card's mark kept.
    window->state().CardChanged = true;
    chooseInNextPopup("mnuLoadEx");
    host.PopupMenu(QStringLiteral("mnuPopup3"), QPoint(50, 50));
    EXPECT_EQ(calls->opened, QStringList{"frmLoadList"});
    EXPECT_TRUE(window->state().CardChanged);

    // A disabled item stays as its owner left it.
    host.item("mnuDelGirl")->setEnabled(false);
    EXPECT_FALSE(window->menuPic().item("mnuDelGirl")->isEnabled());
}

TEST_F(MainPopupsTest, ExcelItemOfThePaymentsListAsksAsTheReportsMenuDoes) {
    start();
    frmMenuPic& host = window->menuPic();
    listAthlete("Иванова Анна", "5");
    // The answer is set before the popup opens, since the question comes while the item's command
    // runs.
    answer(ui::Answer::No);
    chooseInNextPopup("mnuToExcelPayment");
    host.PopupMenu(QStringLiteral("mnuPopup4"), QPoint(50, 50));
    EXPECT_TRUE(env.prompt.last().text.startsWith("Выгрузить Оплаты по всем спортсменам"));
    // No does not cancel the export: it is still opened, once, and OnlySel is true afterwards.
    EXPECT_EQ(calls->opened, QStringList{"ToExcelPayment"});
    EXPECT_TRUE(window->state().OnlySel);
}

} // namespace
