/*
 * Takes a competition from entry to display with the whole main window in place: it is added in
 * the editor, scored in the result window, read back from the athlete card, edited again from
 * there and shown in the list window. Since a modal window holds up the code that opened it,
 * whenShown is armed before each of these windows is opened; its timer then works the window from
 * inside and closes it. Flags set in those callbacks prove that they ran. The menu items of three
 * books are checked by window class.
 */
#include "CompetitionFixture.h"

#include "app/MainCommands.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "athletes/EventsTab.h"
#include "competitions/ListRows.h"
#include "competitions/ParticipantsList.h"
#include "competitions/frmEvent.h"
#include "competitions/frmEventEdit.h"
#include "competitions/frmEventsAll.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace competitions;
using ui::Answer;

namespace {

// The competition windows as the program reaches them: through the main
// window's menu and toolbar and the athlete card's competitions tab.
class ShellTest : public competitions_test::CompetitionFixture {
protected:
    // The rows go in before Form_Load, so the main window starts with both athletes in its
    // register.
    ShellTest() {
        anna = athlete("Абрамова Анна", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2013-06-01"}});
        vera = athlete("Белова Вера", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2012-02-02"}});
        insert("VID_SET", {{"VID_SECTION", "1"}, {"VID_NAME", "Мяч"}});
        insert("TYPE_SET", {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Индивидуальная"}});
        window = std::make_unique<frmMain>();
        EXPECT_TRUE(window->Form_Load({QStringLiteral("velkora")}));
    }
    ~ShellTest() override { window.reset(); }

    // Runs `drive` on the modal window of type W once it is up (a window the
    // card opens one timer tick later included); gives up after a few seconds.
    template <class W> static void whenShown(std::function<void(W&)> drive) {
        // Polls every 5 ms and gives up at the 500th miss, after about 2.5 seconds; then drive is
        // not called and the test's own flag stays false. The counter is shared because the lambda
        // is copied into the connection.
        auto* poll = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, tries, drive] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w && ++*tries < 500)
                return;
            // Stopped before drive runs: drive may open a further modal window, whose event loop
            // would let this timer fire again. It is deleted later because this code runs inside
            // the timer's own signal.
            poll->stop();
            poll->deleteLater();
            if (w)
                drive(*w);
        });
        poll->start(5);
    }
    QTreeWidget* cardList() { return window->athletes().ListView2; }

    QString anna, vera;
    std::unique_ptr<frmMain> window;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(ShellTest, ACompetitionAddedInTheEditorAndItsResultShowOnTheCard) {
    window->SSTab1->setCurrentIndex(2); // the card's list is filled while its tab is in front
    ASSERT_EQ(window->athletes().ListView1->topLevelItemCount(), 2);
    ASSERT_EQ(window->athletes().cardName(), "Абрамова Анна");
    EXPECT_EQ(cardList()->topLevelItemCount(), 0);

    bool edited = false;
    bool resulted = false;
    whenShown<frmEventEdit>([&](frmEventEdit& editor) {
        editor.Combo1->setEditText("Кубок города");
        for (int i = 0; i < editor.ListView1->topLevelItemCount(); ++i)
            editor.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
        editor.Command2[0]->click();
        ListRows::select(editor.ListView2, 0);
        // Armed before the toolbar click, which does not return until the result window is closed.
        // The wait passes over the editor, itself modal, because its type does not match.
        whenShown<frmEvent>([&](frmEvent& result) {
            EXPECT_EQ(result.windowTitle(), "Результаты (Абрамова Анна)");
            EXPECT_EQ(result.Text5[0]->text(), "Кубок города");
            result.Combo1[0]->setCurrentIndex(1);
            QTest::keyClicks(result.Text3[0], "8,2");
            QTest::keyClicks(result.Text3[1], "8.2");
            QTest::keyClicks(result.Text3[2], "8.2");
            result.Text2[1]->setText("1");
            result.Command1->click();
            resulted = true;
            result.Command2->click();
        });
        answer(Answer::Yes); // "Соревнование не сохранено. Сохранить?"
        editor.Toolbar1_ButtonClick("tlbRes");
        // By the time the toolbar call returns, the saved total has reached the editor's list: 8.2
        // + 8.2 + 8.2 = 24.6, with the comma typed in the first box read as a point.
        EXPECT_EQ(editor.ListView2->cell(0, ParticipantRow::Ball), "24.6");
        edited = true;
        editor.close();
    });
    window->commands().run(QStringLiteral("mnuAddEvent1"));
    ASSERT_TRUE(edited);
    ASSERT_TRUE(resulted);
    EXPECT_EQ(prompt.messages(), QStringList{"Соревнование не сохранено. Сохранить?"});

    ASSERT_EQ(cardList()->topLevelItemCount(), 1);
    EXPECT_EQ(cardList()->topLevelItem(0)->text(0), "Кубок города");
    EXPECT_EQ(cardList()->topLevelItem(0)->text(2), "Мяч");
    EXPECT_EQ(cardList()->topLevelItem(0)->text(6), "24.6");
    EXPECT_EQ(cardList()->topLevelItem(0)->text(7), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS"), 2);

    // From the card's list: the result window in its "frmMain" mode.
    bool opened = false;
    whenShown<frmEvent>([&](frmEvent& result) {
        EXPECT_EQ(result.Text2[0]->text(), "24.6");
        // The card lists one athlete's entries, so there is one here and no next one to go to.
        EXPECT_EQ(result.Label11->text(), "1 из 1");
        EXPECT_FALSE(result.Command4[1]->isEnabled());
        result.Text2[1]->setText("2");
        result.Command1->click();
        opened = true;
        result.close();
    });
    window->athletes().eventsTab()->mnuEditEvent_Click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(window->state().CallFrom, "frmMain");
    EXPECT_EQ(cardList()->topLevelItem(0)->text(7), "2");

    // "Все соревнования" opens the list window on the row's competition and athlete.
    bool listed = false;
    whenShown<frmEventsAll>([&](frmEventsAll& list) {
        EXPECT_EQ(list.ListView2->topLevelItemCount(), 2);
        EXPECT_EQ(ListRows::selected(list.ListView2), 0);
        EXPECT_EQ(list.ListView2->cell(0, ParticipantRow::GirlKey), anna);
        listed = true;
        list.close();
    });
    window->athletes().eventsTab()->mnuEdlEvent_Click(); // opens the window one tick later
    // Up to 300 waits of 10 ms, about 3 seconds, which outlasts the 2.5 seconds after which
    // whenShown gives up.
    for (int i = 0; i < 300 && !listed; ++i)
        QTest::qWait(10);
    ASSERT_TRUE(listed);
    EXPECT_EQ(window->state().EvCallFrom, "frmMainTable");
}

TEST_F(ShellTest, TheBooksMenuItemsOpenTheirWindows) {
    const QList<std::pair<QString, QString>> cases = {
        {"mnuSetVid", "competitions::frmSetVid"},
        {"mnuSetType", "competitions::frmSetType"},
        {"mnuSetLevel", "competitions::frmSetLevel"},
    };
    for (const auto& [item, windowClass] : cases) {
        SCOPED_TRACE(item.toStdString());
        QAction* a = window->findChild<QAction*>(item);
        ASSERT_NE(a, nullptr);
        QString shown;
        // trigger() blocks while the modal window is open, so the timer set beforehand closes it
        // from inside. If no modal window came up, shown stays empty and the comparison fails.
        // className() includes the namespace.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(shown, windowClass);
    }
}

} // namespace
