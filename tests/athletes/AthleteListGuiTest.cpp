/*
 * Drives the athlete list through its widgets and checks what follows on the card, in the
 * database, in the prompt and in the recorded hooks. Each test builds its own AthleteList with six
 * athletes, five of them in the section on show, and calls FillList before it looks at rows. Tests
 * that type, click or check the focus show the window first. Answers to a question are set before
 * the tick that raises it.
 */
#include "RegisterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace athletes;
using athletes::AthleteListPanel;
using athletes::test::RegisterWindow;

namespace {

// Five athletes whose names a code-point sort would put out of the Russian order.
class AthleteList : public RegisterWindow {
public:
    // The sixth athlete is in section 2 and must stay out of every list. FillCardLists runs last,
    // when the group and the coach exist, so that the card's lists can offer them.
    AthleteList() {
        addGroup("Младшая");
        addCoach("Орлова");
        addAthlete("Жукова Дарья", {{"GIRL_EXIST", 1}, {"GIRL_GROUP", "Младшая"}});
        // By code point Ё (U+0401) comes before Е (U+0415), and a lower-case а (U+0430) after
        // every capital here. In Russian order андреева leads the Cyrillic names and Ёлкина
        // follows Ежова.
        addAthlete("Ёлкина Елена", {{"GIRL_EXIST", 0}});
        addAthlete("Ежова Вера", {{"GIRL_EXIST", 1}});
        addAthlete("андреева анна", {{"GIRL_EXIST", 0}});
        addAthlete("Zorina Anna", {{"GIRL_EXIST", 1}});
        addAthlete("Чужая Секция", {{"GIRL_EXIST", 1}}, "2");
        reg->FillCardLists();
    }
};

} // namespace

TEST(AthleteList, StatusFilterShowsTheSectionInRussianOrder) {
    AthleteList w;
    struct Case {
        int status;
        QStringList names;
    };
    const Case cases[] = {
        {0, {"Zorina Anna", "андреева анна", "Ежова Вера", "Ёлкина Елена", "Жукова Дарья"}},
        {1, {"Zorina Anna", "Ежова Вера", "Жукова Дарья"}},
        {2, {"андреева анна", "Ёлкина Елена"}},
    };
    // A combo box set to the index it already has sends no change signal, so the case for status 0
    // may depend on this first fill.
    w.reg->FillList();
    for (const Case& c : cases) {
        w.list().Combo9->setCurrentIndex(c.status);
        EXPECT_EQ(w.listedNames(), c.names) << c.status;
        EXPECT_EQ(w.state.FilterShowNew, c.status);
        QStringList numbers;
        // Row numbers start at 1 for each status; they count the rows shown and are not tied to
        // the athlete.
        for (qsizetype i = 1; i <= c.names.size(); ++i)
            numbers << QString::number(i);
        EXPECT_EQ(w.listedNumbers(), numbers);
        EXPECT_EQ(w.list().Label12->text(), QString::number(c.names.size()));
        // The first athlete is selected, bold and on the card.
        QTreeWidgetItem* first = w.list().ListView1->topLevelItem(0);
        EXPECT_EQ(w.list().selectedRow(), first);
        EXPECT_TRUE(first->font(AthleteListPanel::ColName).bold());
        EXPECT_EQ(w.card().Text1[0]->text(), c.names.first());
        EXPECT_EQ(w.reg->GirlID, AthleteListPanel::rowId(first));
    }
    // Ticks show the stored status.
    w.list().Combo9->setCurrentIndex(0);
    EXPECT_EQ(w.row("Ежова Вера")->checkState(0), Qt::Checked);
    EXPECT_EQ(w.row("Ёлкина Елена")->checkState(0), Qt::Unchecked);

    // While the window fills its lists, the status is kept but the list stays.
    w.state.Filling = true;
    w.list().Combo9->setCurrentIndex(1);
    w.state.Filling = false;
    EXPECT_EQ(w.state.FilterShowNew, 1);
    // Status 1 would leave three names, so five show that the list was not filled again.
    EXPECT_EQ(w.listedNames().size(), 5);
}

TEST(AthleteList, SearchSelectsTheFirstNameThatBeginsWithTheText) {
    AthleteList w;
    w.show();
    w.reg->FillList();
    QLineEdit* search = w.list().Text3;
    search->setFocus();

    athletes::test::typeText(search, "ёЛ");
    EXPECT_EQ(w.card().Text1[0]->text(), "Ёлкина Елена");
    EXPECT_TRUE(w.row("Ёлкина Елена")->font(0).bold());
    // Green marks a text that some name begins with, red one that none does.
    EXPECT_EQ(search->palette().color(QPalette::Text), QColor(0, 128, 0));

    // The letter is added to what is already typed. No name begins with ёЛz, whereas z alone would
    // have found Zorina Anna.
    athletes::test::typeText(search, "z");
    EXPECT_EQ(search->palette().color(QPalette::Text), QColor(192, 0, 0));
    EXPECT_EQ(w.card().Text1[0]->text(), "Ёлкина Елена") << "no match: the card stays";
    EXPECT_EQ(w.list().selectedRow(), w.row("Ёлкина Елена"));

    search->clear();
    // clear sends no key event, and the search runs on a key's release. Backspace in the empty box
    // supplies one without changing the text.
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_EQ(w.card().Text1[0]->text(), "Zorina Anna") << "an empty box selects the first athlete";
}

// Over a remote session or from an on-screen keyboard, a typed Cyrillic
// letter's release carries the code of the Latin key beneath it: the search
// runs on it all the same, and Enter still moves on to the list.
TEST(AthleteList, SearchRunsWhateverKeyCodeALettersReleaseCarries) {
    AthleteList w;
    w.show();
    w.reg->FillList();
    QLineEdit* search = w.list().Text3;
    search->setFocus();
    // Sends the two halves of a keystroke separately: the press carries the Cyrillic letter, the
    // release only the Latin key and no text. A search that looked at the release for a letter
    // would miss it.
    const auto type = [search](QChar letter, Qt::Key latinKey) {
        QTest::sendKeyEvent(QTest::Press, search, static_cast<Qt::Key>(letter.toUpper().unicode()),
                            QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, search, latinKey, QString(), Qt::NoModifier);
    };
    type(u'ё', Qt::Key_QuoteLeft);
    type(u'л', Qt::Key_K);
    EXPECT_EQ(search->text(), "ёл");
    EXPECT_EQ(w.card().Text1[0]->text(), "Ёлкина Елена");
    EXPECT_TRUE(w.row("Ёлкина Елена")->font(0).bold());

    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(w.list().ListView1->hasFocus());
}

TEST(AthleteList, TickStoresTheStatusAndOffersTheOrder) {
    AthleteList w;
    w.show();
    w.reg->FillList();
    const qint64 id = AthleteListPanel::rowId(w.row("Ежова Вера"));

    // A tick writes the status and then asks about an order, so No skips the order but not the
    // write.
    w.env.prompt.answer(ui::Answer::No);
    w.row("Ежова Вера")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w.value(id, "GIRL_EXIST").toInt(), 0) << "stored whatever the answer";
    EXPECT_EQ(w.env.prompt.messages(), QStringList{"Сформировать приказ об отчислении?"});
    // 3 goes with the order for leaving, and 0, further down, with the one for joining. It is set
    // even though the order was declined.
    EXPECT_EQ(w.state.OrderInd, 3);
    // Zorina Anna was selected until now; ticking another row brings that athlete to the card.
    EXPECT_EQ(w.card().Text1[0]->text(), "Ежова Вера");
    EXPECT_TRUE(w.hooks.orders.empty());
    EXPECT_EQ(w.card().Text1[0]->palette().color(QPalette::Base), QColor(200, 200, 200));

    w.env.prompt.answer(ui::Answer::Yes);
    w.row("Жукова Дарья")->setCheckState(0, Qt::Unchecked);
    w.env.prompt.answer(ui::Answer::Yes);
    w.row("Жукова Дарья")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w.env.prompt.messages().last(), "Сформировать приказ о зачислении?");
    // The declined order is not among them: the first is for unticking Жукова Дарья, the second
    // for ticking her again.
    ASSERT_EQ(w.hooks.orders.size(), 2u);
    EXPECT_EQ(w.hooks.orders[1].OrderInd, 0);
    EXPECT_EQ(w.hooks.orders[1].NewGroup, 1) << "the group list's position of \"Младшая\"";
    EXPECT_EQ(w.hooks.orders[1].OldGroup, "1");
    // FromCombo was set when the order was recorded and is cleared again afterwards, so it holds
    // only while the order is being handled.
    EXPECT_TRUE(w.hooks.orders[1].FromCombo);
    EXPECT_FALSE(w.state.FromCombo);

    // With the option off the tick asks nothing.
    w.card().Check1[0]->setChecked(false);
    // Only the number of questions must stay the same; the status is still written, as the last
    // check shows.
    const int asked = static_cast<int>(w.env.prompt.asked.size());
    w.row("Zorina Anna")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w.env.prompt.asked.size(), asked);
    EXPECT_EQ(w.value(AthleteListPanel::rowId(w.row("Zorina Anna")), "GIRL_EXIST").toInt(), 0);
}

TEST(AthleteList, AnEmptyListEmptiesAndLocksTheCard) {
    AthleteList w;
    w.reg->FillList();
    w.list().Combo9->setCurrentIndex(1);
    w.state.SectionKEY = "3"; // no athletes there
    // The first fill has recorded calls of its own; clearing them leaves those of the empty list.
    w.hooks.calls.clear();
    w.reg->FillList();
    EXPECT_EQ(w.list().ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(w.list().Label12->text(), "0");
    EXPECT_FALSE(w.list().Text3->isEnabled());
    // The status box stays usable although the search is locked, otherwise a status that matches
    // nobody could not be changed back.
    EXPECT_TRUE(w.list().Combo9->isEnabled());
    EXPECT_FALSE(w.card().Text1[0]->isEnabled());
    EXPECT_EQ(w.card().Text1[0]->text(), "");
    EXPECT_EQ(w.card().Combo1[4]->currentText(), "б/р");
    EXPECT_FALSE(w.card().Combo1[1]->isEnabled());
    EXPECT_FALSE(w.card().DTPicker1->isEnabled());
    // Emptying the card changes its boxes, and that must not count as an edit by the user.
    EXPECT_FALSE(w.state.CardChanged);
    EXPECT_EQ(w.panelText(1), "");
    // The other views are refilled even with no athlete, or they would go on showing the previous
    // one.
    EXPECT_EQ(w.hooks.calls, (QStringList{"FillEvent", "FillOrders", "FillPayment", "FillDiary"}));
    // Saving with an empty list writes nothing and keeps the flags.
    w.state.CardChanged = true;
    EXPECT_TRUE(w.reg->SaveCard());
    EXPECT_TRUE(w.state.CardChanged);
}

TEST(AthleteList, RightClickAsksForThePopup) {
    AthleteList w;
    w.show();
    w.reg->FillList();
    QSignalSpy popup(w.reg.get(), &AthleteRegister::listPopupRequested);
    QTreeWidget* lv = w.list().ListView1;
    // The click goes to the viewport, the part of a tree widget that receives mouse events over
    // its rows.
    QTest::mouseClick(lv->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(popup.count(), 1);
    // The signal's argument tells whether there is an athlete to act on. The popup is requested
    // either way, and over an empty list the argument is false.
    EXPECT_TRUE(popup.at(0).at(0).toBool());

    w.state.SectionKEY = "3";
    w.reg->FillList();
    QTest::mouseClick(lv->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(popup.count(), 2);
    EXPECT_FALSE(popup.at(1).at(0).toBool()) << "deleting and the card need an athlete";
}

TEST(AthleteList, AFailingWriteIsReportedAndTheTickShowsWhatIsStored) {
    AthleteList w;
    w.reg->FillList();
    // Reading still works, but every update of GIRLS fails from here on.
    w.database.execScript(
        "CREATE TRIGGER no_edit BEFORE UPDATE ON GIRLS BEGIN SELECT RAISE(ABORT, 'read only'); END;");
    w.row("Ежова Вера")->setCheckState(0, Qt::Unchecked);
    // Exactly one message: putting the tick back must not be taken for another change, as that
    // would try to write and fail again.
    ASSERT_EQ(w.env.prompt.messages().size(), 1);
    EXPECT_TRUE(w.env.prompt.messages().first().startsWith("Ошибка "))
        << w.env.prompt.messages().first().toStdString();
    EXPECT_EQ(w.row("Ежова Вера")->checkState(0), Qt::Checked);
    EXPECT_EQ(w.value(AthleteListPanel::rowId(w.row("Ежова Вера")), "GIRL_EXIST").toInt(), 1);
    // The flag must be down after a failure too. Left set, it would keep later status changes from
    // refilling the list.
    EXPECT_FALSE(w.state.Filling);
}
