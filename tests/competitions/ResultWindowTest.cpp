/*
 * Checks the window that holds one athlete's scores, kinds, place and remarks for one competition,
 * by typing and clicking in it and then reading the database and the calling list. The fixture
 * stores three participations and puts them in a participants list; state.CallFrom decides whether
 * the window reads that list, the athlete card or the diary calendar. The lists, CallFrom and the
 * row selection are set before frmEvent is constructed, since it opens on the selected row.
 * Answers to its questions are queued before the click that raises them. The last tests measure
 * how long texts are drawn.
 */
#include "CompetitionFixture.h"

#include "competitions/EventStore.h"
#include "competitions/ListRows.h"
#include "competitions/ParticipantsList.h"
#include "competitions/frmEvent.h"
#include "core/WindowRoom.h"
#include "support/CutTexts.h"
#include "support/DrawnOnScreen.h"
#include "support/DropText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace competitions;
using ui::Answer;

namespace {

// One athlete has two entries in the same competition and another has one, so a save that went by
// athlete and competition instead of by entry key would reach a second row and show up in the
// tests.
class ResultWindowTest : public competitions_test::CompetitionFixture {
protected:
    ResultWindowTest() {
        event = competition("Кубок города", "2024-03-01", "2024-03-03", "1", "Областные", "Казань");
        anna = athlete("Абрамова Анна");
        vera = athlete("Белова Вера");
        insert("VID_SET", {{"VID_SECTION", "1"}, {"VID_NAME", "Мяч"}});
        insert("TYPE_SET", {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Индивидуальная"}});
        first = participation(event, anna, {{"EVENT_GROUP", "Индивидуальная"}, {"EVENT_BALL", "5"}});
        second = participation(event, anna, {{"EVENT_BALL", "7"}, {"EVENT_NOTE_V1", "шаг"}});
        // The stored total 1 disagrees with the scores, 9.5 + 8.75 = 18.25, so a test can tell
        // which of the two the window shows.
        third = participation(event, vera,
                              {{"EVENT_BALL_V1", "9.5"}, {"EVENT_BALL_V2", "8.75"}, {"EVENT_BALL", "1"}});
        for (const ParticipantRow& r : EventStore(database).participants(event))
            list.addParticipant(r);
        list.Numeration();
        ListRows::select(&list, 0);
        state.CallFrom = "frmEventEdit";
    }
    // Hands the window a pointer to the fixture's list, from which it reads its rows and into
    // which it writes saved values back. The competition comes through a callback with fixed
    // texts, not from the database.
    frmEvent::Caller caller() {
        frmEvent::Caller c;
        c.participants = &list;
        c.competition = [] {
            return frmEvent::Competition{"Кубок города", "01.03.2024", "03.03.2024",
                                         "Казань",       "Областные",  ""};
        };
        return c;
    }

    // The participants list filled again, the participation `key` selected.
    void listAndSelect(const QString& key) {
        list.clear();
        for (const ParticipantRow& r : EventStore(database).participants(event))
            list.addParticipant(r);
        list.Numeration();
        // The refill above comes from a fresh query, so entries stored after the fixture was built
        // are found too. A key that matches no row selects nothing here.
        for (int r = 0; r < ListRows::count(&list); ++r)
            if (list.cell(r, ParticipantRow::Key) == key)
                ListRows::select(&list, r);
    }

    QString event, anna, vera, first, second, third;
    ParticipantsList list;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(ResultWindowTest, TypedScoresMakeTheTotalAndTheSaveGoesIntoItsOwnEntry) {
    frmEvent w(context(), caller());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Результаты (Абрамова Анна)");
    EXPECT_EQ(w.Text5[0]->text(), "Кубок города");
    EXPECT_EQ(w.Text5[3]->text(), "Казань");
    EXPECT_EQ(w.Label11->text(), "1 из 3");
    EXPECT_FALSE(w.Command4[2]->isEnabled());
    EXPECT_FALSE(w.Command4[0]->isEnabled());
    EXPECT_TRUE(w.Command4[1]->isEnabled());
    EXPECT_EQ(w.Combo2->currentText(), "Индивидуальная");
    EXPECT_EQ(w.Combo4->count(), 1 + 8 + 17);
    EXPECT_FALSE(w.changed());

    // The score boxes clean the text as it is typed: a comma, a question mark or a slash becomes
    // the decimal point, a second point is dropped and so are letters. "9,5." ends as 9.5, "8?7a5"
    // as 8.75 and "/1" as .1, which makes the total 9.5 + 8.75 + 0.1 = 18.35.
    QTest::keyClicks(w.Text3[0], "9,5.");
    QTest::keyClicks(w.Text3[1], "8?7a5");
    QTest::keyClicks(w.Text3[2], "/1");
    EXPECT_EQ(w.Text3[0]->text(), "9.5");
    EXPECT_EQ(w.Text3[1]->text(), "8.75");
    EXPECT_EQ(w.Text3[2]->text(), ".1");
    EXPECT_EQ(w.Text2[0]->text(), "18.35");
    QTest::keyClicks(w.Text2[1], "1-a");
    EXPECT_EQ(w.Text2[1]->text(), "1-a") << "the place takes any key";
    w.Combo1[0]->setEditText("Мяч");
    EXPECT_TRUE(w.changed());

    w.Command1->click();
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(value("SELECT EVENT_BALL FROM EVENTS WHERE EVENT_KEY = ?", {first}), "18.35");
    EXPECT_EQ(value("SELECT EVENT_BALL_V2 FROM EVENTS WHERE EVENT_KEY = ?", {first}), "8.75");
    EXPECT_EQ(value("SELECT EVENT_V1 FROM EVENTS WHERE EVENT_KEY = ?", {first}), "Мяч");
    EXPECT_EQ(value("SELECT EVENT_RES FROM EVENTS WHERE EVENT_KEY = ?", {first}), "1-a");
    EXPECT_EQ(value("SELECT EVENT_BALL FROM EVENTS WHERE EVENT_KEY = ?", {second}), "7")
        << "the athlete's other entry in the competition is left alone";
    EXPECT_EQ(list.cell(0, ParticipantRow::Ball), "18.35") << "written back into the caller's row";
    EXPECT_EQ(list.cell(0, ParticipantRow::Kind1), "Мяч");
    EXPECT_EQ(list.cell(0, ParticipantRow::Key), first);

    // Clearing every score sets the total to "0".
    for (QLineEdit* s : w.Text3)
        s->clear();
    EXPECT_EQ(w.Text2[0]->text(), "0");
    w.Command5->click();
    EXPECT_EQ(w.Text2[0]->text(), "0");
}

// The score boxes take pasted and dropped text as they take typed keys.
TEST_F(ResultWindowTest, PastedAndDroppedScoresPassTheKeyRule) {
    frmEvent w(context(), caller());
    w.show();
    w.Text3[0]->clear();
    // The clipboard is shared by the whole application, so its text is set shortly before the
    // paste that uses it. Ctrl+V and Shift+Insert both have to pass the filter.
    QApplication::clipboard()->setText("12,5");
    QTest::keyClick(w.Text3[0], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Text3[0]->text(), "12.5");
    // The letter is Cyrillic and is dropped, the comma becomes the point and the later point is
    // dropped, which leaves 1.23. With 12.5 in the first box the total is 12.5 + 1.23 = 13.73.
    QApplication::clipboard()->setText("1а,2.3");
    w.Text3[1]->clear();
    QTest::keyClick(w.Text3[1], Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.Text3[1]->text(), "1.23");
    EXPECT_EQ(w.Text2[0]->text(), "13.73");

    w.Text2[0]->clear();
    EXPECT_TRUE(testenv::dropText(w.Text2[0], "9 баллов,5"));
    EXPECT_EQ(w.Text2[0]->text(), "9.5");
}

TEST_F(ResultWindowTest, NavigationAsksAboutPendingEdits) {
    frmEvent w(context(), caller());
    w.show();
    w.Text4[0]->setText("новое");

    // Cancel keeps the window on entry 1 with the edit in place, so the same edit is still pending
    // for the second attempt, which is answered with No.
    prompt.answer(Answer::Cancel);
    w.Command4[1]->click();
    EXPECT_EQ(prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(prompt.last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(w.Label11->text(), "1 из 3");
    EXPECT_EQ(w.Text4[0]->text(), "новое");

    prompt.answer(Answer::No);
    w.Command4[1]->click();
    EXPECT_EQ(w.Label11->text(), "2 из 3");
    EXPECT_EQ(w.Text4[0]->text(), "шаг") << "the edit is dropped, the next entry shown";
    EXPECT_EQ(value("SELECT EVENT_NOTE_V1 FROM EVENTS WHERE EVENT_KEY = ?", {first}), "");
    EXPECT_TRUE(w.Command4[0]->isEnabled());

    // No answer is queued for this move: the entry just loaded has no edits, so no question is
    // due. Moving to another athlete's entry also passes that athlete on in state.GirlKey.
    w.Command4[3]->click();
    EXPECT_EQ(w.Label11->text(), "3 из 3");
    EXPECT_EQ(state.GirlKey, vera);
    EXPECT_EQ(w.windowTitle(), "Результаты (Белова Вера)");
    EXPECT_FALSE(w.Command4[1]->isEnabled());
    EXPECT_FALSE(w.Command4[3]->isEnabled());
    // The participants modes show the sum of the stored scores, not the stored total.
    EXPECT_EQ(w.Text2[0]->text(), "18.25");
    // The shown 18.25 differs from the stored total 1, yet computing it while the entry loads must
    // not count as an edit, or merely paging through would raise the save question.
    EXPECT_FALSE(w.changed());

    prompt.answer(Answer::Yes);
    w.Text4[1]->setText("руки");
    // Yes saves before the move, so the remark has to land in the third entry, which is being
    // left, and not in the first.
    w.Command4[2]->click();
    EXPECT_EQ(value("SELECT EVENT_NOTE_V2 FROM EVENTS WHERE EVENT_KEY = ?", {third}), "руки");
    EXPECT_EQ(w.Label11->text(), "1 из 3");
    EXPECT_FALSE(w.Command4[2]->isEnabled());
}

TEST_F(ResultWindowTest, AnEntryTakenOutMeanwhileIsReportedAndTheEditsStay) {
    frmEvent w(context(), caller());
    w.show();
    // The row is deleted behind the open window, so the save finds nothing to update. That has to
    // be reported and not taken for success: the edits stay pending and the caller's row does not
    // get the place 3.
    database.exec("DELETE FROM EVENTS WHERE EVENT_KEY = ?", {first});
    w.Text2[1]->setText("3");
    w.Command1->click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains("не найдено"));
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(list.cell(0, ParticipantRow::Res), "");

    // Closing: Yes tries to save, fails, and the window stays open with its edits.
    prompt.asked.clear();
    prompt.answer(Answer::Yes);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Text2[1]->text(), "3");
    prompt.answer(Answer::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
}

// The card's competitions list: its own columns, the stored total, today for
// a missing last day, and the list refilled and reselected after a save.
TEST_F(ResultWindowTest, CardModeReadsTheCardListAndRefillsIt) {
    env.fixToday(QDate(2024, 5, 20));
    QTreeWidget card;
    card.setColumnCount(27);
    // The column numbers are those of the card's own list: the name in 0, the first day in 1, the
    // total in 6, the entry key in 8. The rows carry no last day, so the window has to supply one.
    const auto addRow = [&card](const QString& key, const QString& name, const QString& ball) {
        auto* item = new QTreeWidgetItem(&card);
        item->setText(0, name);
        item->setText(1, "01.03.2024");
        item->setText(6, ball);
        item->setText(8, key);
        item->setText(15, "9.5");
        item->setText(16, "8.75");
        item->setText(10, "Индивидуальная");
        item->setText(23, "7");
    };
    addRow(first, "Кубок города", "5");
    addRow(second, "Кубок города", "7");
    ListRows::select(&card, 1);
    competitions::Context ctx = context();
    ctx.cardList = &card;
    ctx.athleteName = [] { return QStringLiteral("Абрамова Анна"); };
    state.CallFrom = "frmMain";
    state.GirlKey = anna;
    // Plays the program's refill of the card. clear() destroys the old items, so the window has to
    // remember its row by position and not by item. The hook leaves row 0 selected, so finding row
    // 1 selected at the end shows that the window selected it again.
    hooks.onFillEvent = [&] {
        card.clear();
        addRow(first, "Кубок города", value("SELECT EVENT_BALL FROM EVENTS WHERE EVENT_KEY = ?", {first}));
        addRow(second, "Кубок города", value("SELECT EVENT_BALL FROM EVENTS WHERE EVENT_KEY = ?", {second}));
        ListRows::select(&card, 0);
    };

    frmEvent w(ctx, {});
    w.show();
    EXPECT_EQ(w.windowTitle(), "Результаты (Абрамова Анна)");
    EXPECT_EQ(w.Text5[2]->text(), "20.05.2024") << "an empty last day shows today";
    EXPECT_EQ(w.Text2[0]->text(), "7") << "the card mode shows the stored total";
    EXPECT_EQ(w.Label11->text(), "2 из 2");
    w.Text2[1]->setText("2");
    w.Command1->click();
    EXPECT_EQ(value("SELECT EVENT_RES FROM EVENTS WHERE EVENT_KEY = ?", {second}), "2");
    EXPECT_EQ(value("SELECT EVENT_RES FROM EVENTS WHERE EVENT_KEY = ?", {first}), "");
    EXPECT_EQ(hooks.calls, QStringList{"FillEvent"});
    EXPECT_EQ(ListRows::selected(&card), 1) << "the same position again";
}

// The diary's calendar: its own columns; a save refills the calendar and the
// card list and selects the same positions again.
TEST_F(ResultWindowTest, DiaryModeRefillsTheCalendarAndTheCard) {
    QTreeWidget calendar;
    calendar.setColumnCount(31);
    // Reads the database on each call, so a refill after a save shows the new kind and total. Here
    // the last day has a column of its own, 2.
    const auto fill = [&calendar, this] {
        calendar.clear();
        for (const QString& key : {first, second}) {
            auto* item = new QTreeWidgetItem(&calendar);
            item->setText(0, "Кубок города");
            item->setText(1, "01.03.2024");
            item->setText(2, "03.03.2024");
            item->setText(3, "Казань");
            item->setText(6, value("SELECT EVENT_BALL FROM EVENTS WHERE EVENT_KEY = ?", {key}));
            item->setText(8, key);
            item->setText(11, value("SELECT EVENT_V1 FROM EVENTS WHERE EVENT_KEY = ?", {key}));
            item->setText(27, "Индивидуальная");
            item->setText(30, event);
        }
    };
    fill();
    QTreeWidget card;
    card.setColumnCount(27);
    new QTreeWidgetItem(&card, QStringList{"Кубок города"});
    new QTreeWidgetItem(&card, QStringList{"Кубок города"});
    ListRows::select(&calendar, 1);
    ListRows::select(&card, 1);
    competitions::Context ctx = context();
    ctx.diaryCalendar = &calendar;
    ctx.cardList = &card;
    ctx.athleteName = [] { return QStringLiteral("Абрамова Анна"); };
    state.CallFrom = "Diary";
    state.GirlKey = anna;
    // Both hooks move the selection to row 0, so row 1 being selected in both lists at the end
    // shows that the window restored it.
    hooks.onFillEvent = [&card] { ListRows::select(&card, 0); };
    hooks.onFillDiaryEvents = [&] {
        fill();
        ListRows::select(&calendar, 0);
    };

    frmEvent w(ctx, {});
    w.show();
    EXPECT_EQ(w.Text5[2]->text(), "03.03.2024");
    EXPECT_EQ(w.Text5[3]->text(), "Казань");
    EXPECT_EQ(w.Text2[0]->text(), "7");
    EXPECT_EQ(w.Combo2->currentText(), "Индивидуальная");
    w.Combo1[0]->setEditText("Мяч");
    w.Command1->click();
    EXPECT_EQ(value("SELECT EVENT_V1 FROM EVENTS WHERE EVENT_KEY = ?", {second}), "Мяч");
    // The calendar is refilled first and the card second. The write has to come before the refill,
    // or row 1 would still show the old kind.
    EXPECT_EQ(hooks.calls, (QStringList{"FillDiaryEvents", "FillEvent"}));
    EXPECT_EQ(ListRows::selected(&calendar), 1);
    EXPECT_EQ(calendar.topLevelItem(1)->text(11), "Мяч") << "the calendar was refilled";
    EXPECT_EQ(ListRows::selected(&card), 1);
}

// How a kind box draws `kind`: "whole", "…" (its beginning and "…" within
// the box, the whole kind as its tooltip), or what is wrong with it.
QString shown(QComboBox* box, const QString& kind) {
    const QList<testenv::DrawnText> drawn = testenv::drawnTexts(box);
    if (drawn.size() != 1)
        return QStringLiteral("%1 texts drawn").arg(drawn.size());
    const testenv::DrawnText& t = drawn[0];
    if (t.left < t.visible.left())
        return QStringLiteral("\"%1\" begins %2 px left of the box")
            .arg(t.text)
            .arg(t.visible.left() - t.left);
    // One pixel of tolerance: with a visible right edge of 99 a text ending at 100 still passes
    // and one ending at 101 fails.
    if (t.right > t.visible.right() + 1)
        return QStringLiteral("\"%1\" ends %2 px right of the box")
            .arg(t.text)
            .arg(t.right - t.visible.right());
    if (t.text == kind)
        return QStringLiteral("whole");
    // A cut text is accepted if what stands before the "…" is a true beginning of the kind:
    // "Групп…" without its last character starts "Групповое упражнение".
    if (!t.text.endsWith(u'…') || !kind.startsWith(t.text.chopped(1)))
        return QStringLiteral("shows \"%1\"").arg(t.text);
    const QString tip = box->lineEdit()->toolTip().isEmpty() ? box->toolTip() : box->lineEdit()->toolTip();
    return tip == kind ? QStringLiteral("…") : QStringLiteral("tooltip \"%1\"").arg(tip);
}

// Long kinds on the smallest screen planned for: each is drawn from its first
// letter, whole where the window has room (a kind typed in, not from the
// book, counts too), and one longer than any room ends with "…" and shows
// whole as its tooltip; the window stays on the screen. A kind picked from
// the list shows from its first letter even while its box keeps the focus.
TEST_F(ResultWindowTest, LongKindsShowFromTheirFirstLetter) {
    const QString tooLong = QStringLiteral("Произвольная программа ") + QString(u'в').repeated(10) +
                            QStringLiteral(" с элементами, ") + QStringLiteral("длинная ").repeated(30) +
                            u'.';
    const QStringList kinds = {"Индивидуальная произвольная программа", "Синхронное катание (группа новисы)",
                               "Групповое упражнение с тремя обручами и двумя парами булав", tooLong};
    // kinds[2] is left out of the book, which makes it the kind typed in by hand.
    for (const QString& kind : {kinds[0], kinds[1], kinds[3]})
        insert("VID_SET", {{"VID_SECTION", "1"}, {"VID_NAME", kind}});
    const QString key = participation(
        event, vera,
        {{"EVENT_V1", kinds[0]}, {"EVENT_V2", kinds[1]}, {"EVENT_V3", kinds[2]}, {"EVENT_V4", kinds[3]}});
    listAndSelect(key);

    frmEvent w(context(), caller());
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.Combo1[3]->currentText(), tooLong);
    EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
    EXPECT_LE(w.width(), core::WindowRoom::available(&w).width());
    for (int i = 0; i < 4; ++i) {
        // mapTo brings the kind box and its score box into the window's coordinates so that they
        // can be compared: a box widened for a long kind must still end left of the score beside
        // it.
        const QRect box(w.Combo1[static_cast<size_t>(i)]->mapTo(&w, QPoint(0, 0)),
                        w.Combo1[static_cast<size_t>(i)]->size());
        EXPECT_TRUE(w.rect().contains(box)) << i;
        EXPECT_LT(box.right(), w.Text3[static_cast<size_t>(i)]->mapTo(&w, QPoint(0, 0)).x()) << i;
    }
    EXPECT_EQ(shown(w.Combo1[0], kinds[0]), "whole");
    EXPECT_EQ(shown(w.Combo1[1], kinds[1]), "whole");
    EXPECT_EQ(shown(w.Combo1[2], kinds[2]), "whole");
    EXPECT_EQ(shown(w.Combo1[3], kinds[3]), "…");
    EXPECT_EQ(testenv::cutTexts(&w), QStringList{});

    // Keyboard focus needs an active window, and the focus matters here: a focused line edit
    // scrolls to keep its cursor in view, and a cursor at the end of a long text pushes the
    // beginning out to the left.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Combo1[0]->setFocus();
    // Steps down the list until the long kind is current. The item count bounds the loop, so a
    // missing kind ends in the failed check below and not in an endless loop.
    for (int i = 0; i < w.Combo1[0]->count() && w.Combo1[0]->currentText() != tooLong; ++i)
        QTest::keyClick(w.Combo1[0], Qt::Key_Down);
    ASSERT_EQ(w.Combo1[0]->currentText(), tooLong);
    ASSERT_TRUE(w.Combo1[0]->lineEdit()->hasFocus());
    const QList<testenv::DrawnText> picked = testenv::drawnTexts(w.Combo1[0]);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_GE(picked[0].left, picked[0].visible.left()) << "a picked kind shows from its first letter";
}

// The window's other boxes hold names and remarks of any length too: the
// competition, its level, the age group, the subgroup, the programme and
// the remarks each show their beginning, and "…" with the whole text as the
// tooltip where they are cut.
TEST_F(ResultWindowTest, LongNamesAndRemarksShowFromTheirFirstLetter) {
    const QString remark = QStringLiteral("Потеря равновесия после поворота, выход за пределы ковра, ") +
                           QStringLiteral("потеря предмета и неточное окончание под музыку");
    const QString key = participation(
        event, vera,
        {{"EVENT_AGE_GROUP", "Группа начальной подготовки третьего года обучения (2014-2015 г.р.)"},
         {"EVENT_SUB_GROUP", "Подгруппа спортивного совершенствования «Юниоры»"},
         {"EVENT_PROG", "Кандидат в мастера спорта по программе юниоров"},
         {"EVENT_NOTE_V1", remark},
         {"EVENT_NOTE_V2", remark + remark}});
    listAndSelect(key);
    frmEvent::Caller c = caller();
    c.competition = [] {
        return frmEvent::Competition{
            "Открытое первенство Приволжского федерального округа по художественной гимнастике среди "
            "юниорок и девочек на призы олимпийской чемпионки",
            "01.03.2024",
            "03.03.2024",
            "Нижний Новгород",
            "Межрегиональные и всероссийские соревнования по программе мастеров спорта",
            ""};
    };

    frmEvent w(context(), c);
    w.show();
    QApplication::processEvents();
    // The box still holds the whole remark as its text; the shortening with "…" is a matter of
    // drawing and must not alter the value.
    ASSERT_EQ(w.Text4[1]->text(), remark + remark);
    EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
    EXPECT_EQ(testenv::cutTexts(&w), QStringList{});
}

} // namespace
