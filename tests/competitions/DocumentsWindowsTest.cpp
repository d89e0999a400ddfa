// The competition windows' buttons and menus start the documents: the list
// window, the editor (which saves first) and the result window.
#include "DocumentsFixture.h"

#include "app/CompetitionWindows.h"
#include "app/frmMain.h"
#include "competitions/ListRows.h"
#include "competitions/ParticipantsList.h"
#include "competitions/documents/frmEventRep.h"
#include "competitions/documents/frmEventReq.h"
#include "competitions/frmEvent.h"
#include "competitions/frmEventEdit.h"
#include "competitions/frmEventsAll.h"
#include "core/ElidingStatusBar.h"
#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace competitions;
using ui::Answer;

namespace {

// One competition lasting a single day, with two participants: Анна has an apparatus and a score,
// Вера only a subgroup. The tests count on Анна being the first row and Вера the second.
class DocumentsWindowsTest : public competitions_test::DocumentsFixture {
protected:
    DocumentsWindowsTest() {
        insert("TYPE_SET",
               {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Инд"}, {"TYPE_FULLNAME", "Индивидуальная"}});
        event = competition("Кубок города", "2024-03-05", "2024-03-05", "1", "Городские", "Казань");
        anna = athlete("Абрамова Анна", {{"GIRL_DOB", "2013-06-01"}});
        vera = athlete("Белова Вера");
        participation(event, anna, {{"EVENT_GROUP", "Инд"}, {"EVENT_V1", "Мяч"}, {"EVENT_BALL_V1", "9.5"}});
        participation(event, vera, {{"EVENT_GROUP", "Инд"}, {"EVENT_SUB_GROUP", "C"}});
    }
    // Runs `drive` on the modal window W once it is up; gives up after a few seconds.
    template <class W> static void whenShown(std::function<void(W&)> drive) {
        // The timer lives on the heap because this function returns before the window opens. Call
        // it before the action that opens the window: that action blocks in the window's own event
        // loop, and it is there that the timer fires and `drive` runs.
        auto* poll = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, tries, drive] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            // A poll every 5 ms and 500 tries give about 2.5 seconds. The 500th miss falls through
            // and stops the timer without running `drive`, so a test needs a flag of its own to
            // learn whether the window came up.
            if (!w && ++*tries < 500)
                return;
            // Stopped before `drive`, which may process events itself and would otherwise be
            // started again. deleteLater is used because the timer is still emitting the signal
            // that runs this lambda.
            poll->stop();
            poll->deleteLater();
            if (w)
                drive(*w);
        });
        poll->start(5);
    }
    // The ASSERT leaves only this helper, not the test that called it; the test goes on and fails
    // at its next check.
    static void trigger(QWidget& w, const char* action) {
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    // A press and a release of the left button in the middle of the row.
    static void click(QTreeWidget* list, int row) {
        const QRect place = list->visualItemRect(list->topLevelItem(row));
        // A row scrolled out of view has a rectangle outside the viewport, and a click there would
        // not reach it.
        ASSERT_TRUE(list->viewport()->rect().contains(place.center()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    static QStringList names(const ParticipantsList* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->cell(i, ParticipantRow::Name);
        return out;
    }
    // The state must say which competition to edit before the window is built, since the window
    // loads it while being constructed.
    std::unique_ptr<frmEventEdit> editor() {
        state.toAdd = false;
        state.EventNumber = event;
        return std::make_unique<frmEventEdit>(jobsContext());
    }

    QString event, anna, vera;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(DocumentsWindowsTest, TheListWindowsCommandsHandTheirDocumentsOver) {
    frmEventsAll w(jobsContext());
    w.show();
    trigger(w, "mnuEventCard");
    ASSERT_TRUE(document().endsWith(".docx"));
    const auto card = officefiles::readDocx(document());
    // Start and end are the same day, so one date is printed; two different days give the form "с
    // ... по ...", as in the result window's test.
    EXPECT_TRUE(card.paragraphTexts().contains("Дата соревнования: \t\t05.03.2024"));
    EXPECT_EQ(card.tables().at(0)->cell(2, 2).text(), "Абрамова Анна");
    // The apparatus and its score share one cell, with "\r" between them.
    EXPECT_EQ(card.tables().at(0)->cell(2, 5).text(), "Мяч\r(9.5)");

    w.Toolbar1_ButtonClick("tlbUnload");
    ASSERT_TRUE(document().endsWith(".xlsx"));
    const auto book = office::WorkbookReader::open(document());
    // Row 1 is the header, so Анна is in row 2 and Вера in row 3, with her subgroup in column 7.
    EXPECT_EQ(book.cell(0, 2, 1).toText(), "Абрамова Анна");
    EXPECT_EQ(book.cell(0, 3, 7).toText(), "C");

    // The representatives: a hidden command, on the competition shown.
    QAction* rep = w.findChild<QAction*>("tlbEventRep");
    ASSERT_NE(rep, nullptr);
    EXPECT_FALSE(rep->isVisible());
    EXPECT_FALSE(w.findChild<QAction*>("mnuEventRep")->isVisible());
    // A key that fits no competition here: only the command itself can bring back the right one,
    // which the check after the dialog looks for.
    state.EventNumber = "0";
    bool shown = false;
    // Closing the dialog is enough; without it the trigger below would not return.
    whenShown<frmEventRep>([&](frmEventRep& dialog) {
        shown = true;
        dialog.close();
    });
    rep->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(state.EventNumber, event);
    EXPECT_TRUE(prompt.asked.isEmpty());
}

// A click shows the competition clicked: a mouse press makes its row current
// before the list selects it, and what the window shows and makes then is of
// that row, not of the one selected before.
TEST_F(DocumentsWindowsTest, TheListWindowActsOnTheCompetitionClicked) {
    const QString galina = athlete("Васильева Галина", {{"GIRL_DOB", "2014-02-02"}});
    const QString region =
        competition("Первенство области", "2024-04-10", "2024-04-12", "1", "Областные", "Пермь");
    // The key of this entry is kept to prove later that the result was saved to it and not to an
    // entry of the cup.
    const QString entry = participation(region, galina, {{"EVENT_GROUP", "Инд"}});
    frmEventsAll w(jobsContext());
    w.show();
    // The clicks below use row rectangles, which are reliable only once the window is laid out and
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(ListRows::selected(w.ListView1), 0) << "the cup, the first by its day, is selected";
    ASSERT_EQ(names(w.ListView2), (QStringList{"Абрамова Анна", "Белова Вера"}));

    click(w.ListView1, 1);
    EXPECT_EQ(ListRows::selected(w.ListView1), 1);
    EXPECT_EQ(w.shownKey(), region);
    EXPECT_EQ(names(w.ListView2), QStringList{"Васильева Галина"});
    EXPECT_EQ(w.StatusBar1->currentMessage(), "10.04.2024-12.04.2024 Первенство области. Участников - 1");

    // The application is the clicked competition's, with its participants.
    bool asked = false;
    // The callback runs inside menuClick, which returns when the dialog is gone, so the flag and
    // the document can be checked right after that call.
    whenShown<frmEventReq>([&](frmEventReq& dialog) {
        asked = true;
        dialog.Combo4->setCurrentIndex(1);
        dialog.Command1[2]->click();
    });
    w.menuClick("mnuEventReq");
    ASSERT_TRUE(asked);
    ASSERT_TRUE(document().endsWith(".docx"));
    const auto application = officefiles::readDocx(document());
    EXPECT_TRUE(
        application.paragraphTexts().contains("на участие в Первенство области 10.04.2024 - 12.04.2024"))
        << application.paragraphTexts().join("|").toStdString();
    ASSERT_FALSE(application.tables().empty());
    EXPECT_EQ(application.tables().at(0)->cell(2, 2).text(), "Васильева Галина");

    // A result opened by a double-click on a participant is the clicked
    // competition's entry, and its save goes there.
    QString title, competitionShown;
    // Title and competition name are copied out while the window is still open; the checks run
    // after it has closed. The place typed into Text2[1] is what Command1 saves as EVENT_RES.
    whenShown<frmEvent>([&](frmEvent& result) {
        title = result.windowTitle();
        competitionShown = result.Text5[0]->text();
        result.Text2[1]->setText("2");
        result.Command1->click();
        result.close();
    });
    const QRect participant = w.ListView2->visualItemRect(w.ListView2->topLevelItem(0));
    // A double-click as the mouse gives it: a click, then the second press
    // (a double-click) and its release.
    QTest::mouseClick(w.ListView2->viewport(), Qt::LeftButton, {}, participant.center());
    QTest::mouseDClick(w.ListView2->viewport(), Qt::LeftButton, {}, participant.center());
    QTest::mouseRelease(w.ListView2->viewport(), Qt::LeftButton, {}, participant.center());
    EXPECT_EQ(title, "Результаты (Васильева Галина)");
    EXPECT_EQ(competitionShown, "Первенство области");
    EXPECT_EQ(value("SELECT EVENT_RES FROM EVENTS WHERE EVENT_KEY = ?", {entry}), "2");
    // The entry clicked holds "2" by the line above; a count of 1 shows that no other entry was
    // written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS WHERE EVENT_RES = '2'"), 1);

    // A key moves to the row it reaches, as the mouse does.
    QTest::keyClick(w.ListView1, Qt::Key_Up);
    EXPECT_EQ(w.shownKey(), event);
    EXPECT_EQ(names(w.ListView2), (QStringList{"Абрамова Анна", "Белова Вера"}));
    EXPECT_EQ(w.StatusBar1->currentMessage(), "05.03.2024-05.03.2024 Кубок города. Участников - 2");
}

TEST_F(DocumentsWindowsTest, TheListWindowWithoutParticipantsOnlySaysSo) {
    // The competition itself stays, so the window still has a row to show but no participants for
    // it.
    database.exec("DELETE FROM EVENTS");
    frmEventsAll w(jobsContext());
    trigger(w, "mnuUnload");
    EXPECT_EQ(prompt.last().text, "Не заполнен список участников!");
    EXPECT_EQ(prompt.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(env.shell.opened.isEmpty());
}

TEST_F(DocumentsWindowsTest, TheEditorBuildsNothingAfterAFailedSave) {
    auto w = editor();
    w->Combo1->setEditText("Кубок области");
    ASSERT_TRUE(w->EventChanged);
    // From here each update of a competition's header fails with this text, which the loop looks
    // for in the second message.
    database.exec("CREATE TRIGGER refuse BEFORE UPDATE ON EVENTS_HEADER BEGIN "
                  "SELECT RAISE(ABORT, 'запись занята'); END");
    for (const char* command : {"tlbEventCard", "tlbReq", "tlbEventRep"}) {
        SCOPED_TRACE(command);
        prompt.asked.clear();
        // One answer is enough for two prompts: the first asks whether to save and gets Yes, the
        // second reports the failed save.
        prompt.answer(Answer::Yes);
        bool dialog = false;
        // Nothing may come up; close whatever would, so the test ends. The
        // timer dies with the loop's turn, so it never fires in a later test.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&dialog] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                dialog = true;
                m->close();
            }
        });
        guard.start(0);
        w->Toolbar1_ButtonClick(command);
        // An ASSERT, because the next line reads the second prompt and would run past the end of a
        // shorter list.
        ASSERT_EQ(prompt.asked.size(), 2);
        EXPECT_TRUE(prompt.asked[1].text.contains("запись занята"));
        EXPECT_FALSE(dialog);
        EXPECT_TRUE(env.shell.opened.isEmpty());
        EXPECT_TRUE(w->EventChanged) << "the edits stay to be saved";
    }
    // The list is cleared on each pass, so this is the question of the last command, tlbEventRep.
    // The card has a longer question of its own, checked below.
    EXPECT_EQ(prompt.asked[0].text, "Соревнование не сохранено. Сохранить?");

    prompt.asked.clear();
    prompt.answer(Answer::No);
    // With No the save is not even tried: the question is the last prompt, with no error after it.
    w->Toolbar1_ButtonClick("tlbEventCard");
    EXPECT_EQ(prompt.last().text,
              "Соревнование не сохранено. Для печати карточки необходимо сохранить соревнование. Сохранить?");
    EXPECT_TRUE(env.shell.opened.isEmpty());
}

TEST_F(DocumentsWindowsTest, TheEditorsApplicationGoesThroughItsDialog) {
    auto w = editor();
    w->show();
    bool shown = false;
    // Prepared before the button is pressed, since Toolbar1_ButtonClick returns only after the
    // dialog has closed.
    whenShown<frmEventReq>([&](frmEventReq& dialog) {
        shown = true;
        dialog.Combo4->setCurrentIndex(1);
        dialog.Command1[2]->click();
    });
    w->Toolbar1_ButtonClick("tlbReq");
    ASSERT_TRUE(shown) << prompt.messages().join("|").toStdString();
    EXPECT_TRUE(prompt.asked.isEmpty()) << "a saved, unchanged competition asks nothing";
    ASSERT_TRUE(document().endsWith(".docx"));
    const auto d = officefiles::readDocx(document());
    EXPECT_TRUE(d.paragraphTexts().contains("Индивидуальная"));
    // The name stands as stored, "Кубок города": the dialog's text was left alone. One date is
    // printed because the competition lasts one day.
    EXPECT_TRUE(d.paragraphTexts().contains("на участие в Кубок города 05.03.2024"));
    // The header row and two participants.
    EXPECT_EQ(d.tables().at(0)->rows.size(), 3u);
    EXPECT_EQ(d.tables().at(0)->cell(2, 3).text(), "2013");
    EXPECT_FALSE(w->EventChanged);
}

TEST_F(DocumentsWindowsTest, TheEditorExportsItsListAsShownAndAsksBeforeTheTeam) {
    auto w = editor();
    // Only the name and the key are filled in and nothing is stored in EVENTS. So the new row in
    // the export can come only from the editor's list, and its "КМС" only from the athlete's
    // record, found by the key.
    ParticipantRow added;
    added.name = "Яковлева Ольга";
    added.girlKey = athlete("Яковлева Ольга", {{"GIRL_GRADE", "КМС"}});
    w->ListView2->addParticipant(added);
    w->Toolbar1_ButtonClick("tlbUnload");
    EXPECT_TRUE(prompt.asked.isEmpty()) << "the export saves nothing first";
    const auto book = office::WorkbookReader::open(document());
    // The header, the two stored participants and the one added make 4.
    EXPECT_EQ(book.rowCount(0), 4);
    EXPECT_EQ(book.cell(0, 4, 1).toText(), "Яковлева Ольга");
    EXPECT_EQ(book.cell(0, 4, 6).toText(), "КМС");

    // A new competition: the team's commands ask to save it first.
    state.toAdd = true;
    EXPECT_FALSE(w->findChild<QAction*>("tlbEventRep")->isVisible());
    for (const char* command : {"tlbEventRep", "mnuEventRep"}) {
        prompt.answer(Answer::No);
        // The tool button goes through the toolbar's handler and the menu entry through its
        // action, so both ways in are covered.
        if (QString(command).startsWith("tlb"))
            w->Toolbar1_ButtonClick(command);
        else
            trigger(*w, command);
        EXPECT_EQ(prompt.last().text, "Соревнование не сохранено. Сохранить?") << command;
    }
    // One question for each command; the export before them added none.
    EXPECT_EQ(prompt.asked.size(), 2);
}

TEST_F(DocumentsWindowsTest, TheResultWindowPrintsItsBoxesAsTheyStand) {
    // The list is filled, numbered and given a selection by hand, as the editor would have it. It
    // must outlive the result window, which holds a pointer to it; being declared first, it is
    // destroyed last.
    ParticipantsList list;
    for (const ParticipantRow& r : stored(event))
        list.addParticipant(r);
    list.Numeration();
    ListRows::select(&list, 1);
    state.CallFrom = "frmEventEdit";
    frmEvent::Caller caller;
    caller.participants = &list;
    // The end date differs from the stored one on purpose: the database has 05.03.2024 for both
    // days, so "с 05.03.2024 по 06.03.2024" on the card proves that it takes the competition from
    // the caller.
    caller.competition = [] {
        return frmEvent::Competition{"Кубок города", "05.03.2024", "06.03.2024", "Казань", "Городские", ""};
    };
    frmEvent w(jobsContext(), caller);
    w.show();
    // Typed but not saved, so the "3" on the card can come only from the box.
    w.Text2[1]->setText("3");
    w.Command3->click();
    EXPECT_TRUE(w.changed()) << "the card leaves the edits to be saved or dropped";
    ASSERT_TRUE(document().endsWith(".docx"));
    const QStringList texts = officefiles::readDocx(document()).paragraphTexts();
    EXPECT_TRUE(texts.contains("Белова Вера"));
    EXPECT_TRUE(texts.contains("Подгруппа:\t\t\tC"));
    EXPECT_TRUE(texts.contains("Место:\t\t\t\t3"));
    EXPECT_TRUE(texts.contains("Дата соревнования: \t\tс 05.03.2024 по 06.03.2024"));
}

TEST_F(DocumentsWindowsTest, TheShellGivesTheWindowsTheBuiltDocuments) {
    frmMain main;
    ASSERT_TRUE(main.Form_Load({QStringLiteral("velkora")}));
    const Context ctx = app::competitionContext(main);
    EXPECT_NE(dynamic_cast<CompetitionDocumentJobs*>(&ctx.documents), nullptr);
}

} // namespace
