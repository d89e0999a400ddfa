/*
 * Runs the new-athlete window against a prepared register and checks where a save shows: in the
 * stored row, in the main list and card, and in the window, which empties for the next entry or
 * keeps its input when it refuses. Three tests use a window built by the fixture; the fourth goes
 * through the register's own AddGirl, where unsaved card edits are asked about before the modal
 * window opens.
 */
#include "RegisterWindow.h"

#include "athletes/frmAddGirl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace athletes;
using athletes::AthleteListPanel;
using athletes::test::RegisterWindow;

namespace {

// The day is fixed at 15 March 2024 so that date defaults are known. Reference rows and athletes
// go in first, then the lists are filled, and the window is built last, on a register that is
// already complete.
class AddGirl : public RegisterWindow {
public:
    AddGirl() : RegisterWindow(QDate(2024, 3, 15)) {
        addGroup("Младшая");
        addCoach("Орлова Ольга");
        addBase("Зал Б", 0);
        addBase("Зал А", 1);
        addAthlete("Иванова Анна Петровна",
                   {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2015-01-01"}, {"GIRL_KEY", "57"}});
        addAthlete("Петрова Мария", {{"GIRL_EXIST", 1}, {"GIRL_KEY", "057"}});
        // The next row ID becomes 57, the same number as the key "57" already held, so the save
        // test meets a key clash.
        database.exec("UPDATE sqlite_sequence SET seq = 56 WHERE name = 'GIRLS'");
        reg->FillCardLists();
        reg->FillList();
        window = std::make_unique<frmAddGirl>(database, state, hooks, *reg);
    }
    std::unique_ptr<frmAddGirl> window;
};

} // namespace

TEST(AddGirlWindow, OpensReadyForTheFirstAthlete) {
    AddGirl w;
    frmAddGirl& f = *w.window;
    EXPECT_EQ(f.windowTitle(), "Новый спортсмен (Художественная гимнастика)");
    EXPECT_EQ(f.DTPicker1->date(), QDate(2018, 1, 1));
    EXPECT_EQ(f.DTPicker2->date(), QDate(2024, 3, 15));
    EXPECT_EQ(f.DTPicker4->date(), QDate(2099, 12, 31)) << "no grade chosen: nothing expires";
    // A grade that can expire gets a real date, here today's; going back to б/р restores the
    // far-off 2099-12-31.
    f.Combo1[3]->setCurrentIndex(2); // "III юн"
    EXPECT_EQ(f.DTPicker4->date(), QDate(2024, 3, 15));
    f.Combo1[3]->setCurrentIndex(1); // "б/р"
    EXPECT_EQ(f.DTPicker4->date(), QDate(2099, 12, 31));
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(f.Combo1[0]), (QStringList{"", "Младшая"}));
    EXPECT_EQ(items(f.Combo1[2]), (QStringList{"", "Зал А", "Зал Б"})) << "bases by name here";
    EXPECT_EQ(items(f.Combo1[3]).mid(0, 3), (QStringList{"", "б/р", "III юн"}));
}

TEST(AddGirlWindow, RefusesAMissingNameAndADuplicate) {
    AddGirl w;
    frmAddGirl& f = *w.window;
    f.Text1->setText("   ");
    f.Command1->click();
    EXPECT_EQ(w.env.prompt.messages(), QStringList{"Не указано имя спортсмена!"});
    EXPECT_EQ(w.env.prompt.last().icon, ui::Icon::Warning);

    // The name differs from the stored one in letter case only and the birth date is equal, which
    // is enough to count as a duplicate.
    f.Text1->setText("ИВАНОВА анна петровна");
    f.DTPicker1->setDate(QDate(2015, 1, 1));
    f.Command1->click();
    EXPECT_EQ(w.env.prompt.messages().last(), "Спортспен \"ИВАНОВА анна петровна\", д/р: 01.01.2015 уже есть "
                                              "в секции  \"Художественная гимнастика\"!");
    EXPECT_EQ(f.Text1->selectedText(), "ИВАНОВА анна петровна");
    EXPECT_EQ(w.database.scalar("SELECT count(*) FROM GIRLS").toInt(), 2);
    EXPECT_EQ(f.Text1->text(), "ИВАНОВА анна петровна") << "the window keeps what was typed";
}

TEST(AddGirlWindow, SavesWithTheKeyRuleAndShowsTheNewAthlete) {
    AddGirl w;
    frmAddGirl& f = *w.window;
    f.Text1->setText("Сидорова Ольга");
    f.DTPicker1->setDate(QDate(2016, 6, 1));
    f.Combo1[0]->setCurrentIndex(1);
    f.Combo1[3]->setCurrentIndex(1); // б/р
    f.DTPicker4->setDate(QDate(2099, 12, 31));
    f.Text2[1]->setText("+7 900 000-00-00");
    f.Text2Note->setPlainText("две\nстроки");
    f.Command1->click();
    EXPECT_TRUE(w.env.prompt.asked.isEmpty());

    const auto id = w.database.scalar("SELECT ID FROM GIRLS WHERE GIRL_NAME = 'Сидорова Ольга'").toInt();
    ASSERT_EQ(id, 57);
    // The ID offers 57 as the key, and zeros are put in front until the text is free: 57, 057,
    // 0057. Keys are thus compared as text, not as numbers.
    EXPECT_EQ(w.field(id, "GIRL_KEY"), "0057") << "57 and 057 are held";
    // A new athlete starts inactive, which is why the active-only list further down leaves such a
    // one out.
    EXPECT_EQ(w.value(id, "GIRL_EXIST").toInt(), 0);
    EXPECT_EQ(w.field(id, "GIRL_GROUP"), "Младшая");
    EXPECT_EQ(w.field(id, "GIRL_COACH"), "");
    EXPECT_EQ(w.field(id, "GIRL_GRADE"), "б/р");
    EXPECT_EQ(w.field(id, "GIRL_TEL1"), "+7 900 000-00-00");
    EXPECT_EQ(w.field(id, "GIRL_NOTE"), "две\nстроки");

    // The main window shows the new athlete, selected and bold.
    EXPECT_EQ(w.card().Text1[0]->text(), "Сидорова Ольга");
    EXPECT_EQ(w.list().selectedRow(), w.row("Сидорова Ольга"));
    EXPECT_TRUE(w.row("Сидорова Ольга")->font(0).bold());
    EXPECT_FALSE(w.row("Иванова Анна Петровна")->font(0).bold());

    // Ready for the next one.
    EXPECT_EQ(f.windowTitle(), "Следующий спортсмен (Художественная гимнастика)");
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_EQ(f.Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(f.Text2[1]->text(), "");
    EXPECT_EQ(f.DTPicker1->date(), QDate(2018, 1, 1));

    // With only active athletes listed, the new (inactive) one is not there: the first stays shown.
    w.list().Combo9->setCurrentIndex(1);
    f.Text1->setText("Козлова Ирина");
    f.Command1->click();
    EXPECT_EQ(w.listedNames(), (QStringList{"Иванова Анна Петровна", "Петрова Мария"}));
    EXPECT_EQ(w.card().Text1[0]->text(), "Иванова Анна Петровна");

    // With a filter set, the filter is dropped through the main window.
    w.state.FilterUse = 1;
    f.Text1->setText("Лебедева Нина");
    f.Command1->click();
    EXPECT_TRUE(w.hooks.calls.contains("DelFilters"));

    f.reject();
    EXPECT_EQ(w.hooks.calls.last(), "FormatFlexGrid5");
}

TEST(AddGirlWindow, TheMainWindowAsksAboutTheCardFirst) {
    AddGirl w;
    // The fixture's own window is dropped, leaving the modal one that the register opens as the
    // only frmAddGirl.
    w.window.reset();
    w.card().Text4[0]->setText("новый адрес");
    QString title;
    // Queued before AddGirl is called, because that call does not return until the modal window
    // closes; the timer fires inside its event loop, notes the title and closes the window with
    // Command2.
    QTimer::singleShot(0, [&] {
        if (auto* open = qobject_cast<frmAddGirl*>(QApplication::activeModalWidget())) {
            title = open->windowTitle();
            open->Command2->click();
        }
    });
    // The second answer is a spare: finding it still pending at the end proves that the card
    // question was asked just once.
    w.env.prompt.answer(ui::Answer::Yes).answer(ui::Answer::No);
    w.reg->AddGirl();
    EXPECT_EQ(w.env.prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(w.env.prompt.pending(), 1) << "one question only";
    EXPECT_EQ(w.field(1, "GIRL_ADDRESS"), "новый адрес");
    EXPECT_EQ(title, "Новый спортсмен (Художественная гимнастика)");
    EXPECT_EQ(w.hooks.calls.last(), "FormatFlexGrid5");
}
