#include "RegisterFixture.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"

#include "platform/system/SettingsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using athletes::test::RegisterFixture;

// The register in its place: the main window's start-up fills the list and the
// card of the saved section, and the status bar shows the athlete.
TEST(RegisterInMainWindow, StartUpShowsTheSectionsFirstAthlete) {
    RegisterFixture f;
    f.env.fixToday(QDate(2024, 3, 15));
    f.addGroup("Младшая");
    f.addAthlete("Ёлкина Вера", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2015-02-03"}, {"GIRL_GROUP", "Младшая"}});
    f.addAthlete("Белова Анна", {{"GIRL_EXIST", 0}, {"GIRL_DOB", "2016-04-05"}});
    f.addAthlete("Другая Секция", {{"GIRL_EXIST", 1}}, "2");

    frmMain window;
    ASSERT_TRUE(window.Form_Load({}));
    AthleteRegister& reg = window.athletes();
    ASSERT_EQ(reg.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(reg.ListView1->topLevelItem(0)->text(0), "Белова Анна");
    EXPECT_EQ(reg.ListView1->topLevelItem(1)->text(0), "Ёлкина Вера");
    EXPECT_EQ(reg.cardName(), "Белова Анна");
    EXPECT_EQ(reg.Label12->text(), "2");
    EXPECT_EQ(window.StatusPanels[0]->text(), "Белова Анна, 05.04.2016, , , ");
    EXPECT_EQ(window.StatusPanels[2]->text(), "Группа: Все");
    EXPECT_EQ(reg.cardPanel()->Combo1[1]->count(), 2);
    EXPECT_TRUE(reg.Check1[0]->isChecked()) << "the option's default";
    EXPECT_FALSE(window.state().CardChanged);

    // The save command of the main window stores the card of the selected athlete.
    reg.cardPanel()->Text4[0]->setText("ул. Лесная, 3");
    window.SaveCard();
    EXPECT_EQ(f.field(2, "GIRL_ADDRESS"), "ул. Лесная, 3");
}

namespace {

// Closes the modal window of class `className` once `ready` says so, looking
// every few milliseconds; what it saw is kept for the test.
class CloseWhen : public QObject {
public:
    CloseWhen(const char* className, std::function<bool(QWidget*)> ready) : m_ready(std::move(ready)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, className] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || QLatin1String(w->metaObject()->className()) != QLatin1String(className))
                return;
            seen = true;
            if (m_ready(w)) {
                m_timer.stop();
                w->close();
            }
        });
        m_timer.start();
    }
    bool seen = false;

private:
    std::function<bool(QWidget*)> m_ready;
    QTimer m_timer;
};

} // namespace

// A group added in the editor opened from the card's shortcut lands in the
// card's group list of the athlete it was added from, as the user's own pick;
// the card's unsaved edits are asked about before the editor reloads the card.
TEST(RegisterInMainWindow, AGroupAddedFromTheCardReachesItsList) {
    RegisterFixture f;
    f.env.fixToday(QDate(2024, 3, 15));
    f.addGroup("Младшая");
    f.addAthlete("Абрамова Анна", {{"GIRL_EXIST", 1}, {"GIRL_GROUP", "Младшая"}});
    const std::int64_t vera = f.addAthlete("Борисова Вера", {{"GIRL_EXIST", 1}});
    frmMain window;
    ASSERT_TRUE(window.Form_Load({}));
    AthleteRegister& reg = window.athletes();
    reg.ListView1->setCurrentItem(reg.ListView1->topLevelItem(1));
    ASSERT_EQ(reg.cardName(), "Борисова Вера");
    reg.cardPanel()->Text4[0]->setText("ул. Лесная, 3");

    f.env.prompt
        .answer(ui::Answer::Yes)                // save the card first
        .answer(QStringLiteral("Новая группа")) // the editor's add question
        .answer(ui::Answer::No);                // the enrolment order offered by the pick
    CloseWhen closer("refbooks::frmSetGroup", [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>(QStringLiteral("List1"));
        return list && !list->findItems(QStringLiteral("Новая группа"), Qt::MatchExactly).isEmpty();
    });
    reg.cardPanel()->Command2[1]->click();
    ASSERT_TRUE(closer.seen);
    EXPECT_EQ(f.env.prompt.messages(),
              (QStringList{"Данные изменены. Сохранить изменения?",
                           "Сформировать приказ о зачислении в группу Новая группа?"}));
    EXPECT_EQ(f.field(vera, "GIRL_ADDRESS"), "ул. Лесная, 3");
    EXPECT_EQ(reg.cardName(), "Борисова Вера");
    EXPECT_EQ(reg.cardPanel()->Combo1[1]->currentText(), "Новая группа");
    EXPECT_TRUE(window.state().CardChanged);
    EXPECT_FALSE(window.state().AddItem);
    window.SaveCard();
    EXPECT_EQ(f.field(vera, "GIRL_GROUP"), "Новая группа");
    EXPECT_EQ(f.field(1, "GIRL_GROUP"), "Младшая");
}

// The coaches editor's letter button knows the stored mail account.
TEST(RegisterInMainWindow, TheCoachLetterSeesTheStoredMailAccount) {
    RegisterFixture f;
    f.database.insert("COACH_SET", {"COACH_SET_NAME", "COACH_SECTION", "COACH_MAIL"},
                      {"Орлова Ольга", "1", "olga@example.ru"});
    sys::SettingsStore mail(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    mail.setValue("mail", "smtpserver", "smtp.example.ru");
    mail.setValue("mail", "sendusername", "club@example.ru");
    mail.setValue("mail", "sendpassword", "x");
    frmMain window;
    ASSERT_TRUE(window.Form_Load({}));
    CloseWhen closer("refbooks::frmSetCoach", [](QWidget* w) {
        if (auto* letter = w->findChild<QAbstractButton*>(QStringLiteral("Command2")))
            letter->click();
        return true;
    });
    // The letter opens the mail window to the coach the editor shows.
    QString address;
    CloseWhen letter("comm::frmMailSingle", [&address](QWidget* w) {
        if (auto* to = w->findChild<QLineEdit*>(QStringLiteral("Text1(2)")))
            address = to->text();
        return true;
    });
    window.calls().openSetCoach();
    ASSERT_TRUE(closer.seen);
    EXPECT_TRUE(letter.seen);
    EXPECT_EQ(address, "olga@example.ru");
    EXPECT_EQ(f.env.prompt.messages(), QStringList{}) << "no offer to set the mail up";
    EXPECT_EQ(window.state().MailFrom, "SingleCoach");
}
