/*
 * Drives the main window's menu actions and a card button, and checks which modal window each one
 * opens and what it receives. Opening a modal window blocks the triggering call, so a zero-delay
 * timer is queued first; it fires inside the window's own event loop, copies what the test needs
 * into a local variable and closes the window. Control then returns to the test, which compares
 * the copy and, in places, the main window's state and recorded calls.
 */
#include "MainWindowFixture.h"

#include "athletes/AthleteCardPanel.h"
#include "comm/MailPassword.h"
#include "comm/MailSettings.h"
#include "comm/frmMailSingle.h"

#include <QLineEdit>
#include <QToolButton>

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

class ProgramCallsTest : public MainWindowFixture {};

// The reference-book items of the menu reach their editors.
TEST_F(ProgramCallsTest, ReferenceBookMenuItemsOpenTheirWindows) {
    start();
    window->setCalls(nullptr);
    const QList<std::pair<QString, QString>> cases = {
        {"mnuClub", "refbooks::frmClub"},          {"mnuSections", "refbooks::frmSections"},
        {"mnuSetGrades", "refbooks::frmSetGrade"}, {"mnuSetCoach", "refbooks::frmSetCoach"},
        {"mnuBases", "refbooks::frmSetBase"},      {"mnuSetGroup", "refbooks::frmSetGroup"},
        {"mnuSetOrder", "orders::frmSetOrder"},
    };
    for (const auto& [item, windowClass] : cases) {
        SCOPED_TRACE(item.toStdString());
        QAction* a = action(item);
        // Ends the test on a missing item, since the pointer is dereferenced below; the trace
        // names the item.
        ASSERT_NE(a, nullptr);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // The meta-object's class name includes the namespace, hence "refbooks::frmClub"
                // in the table.
                shown = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        a->trigger();
        // With no modal window open when the timer fires, the string stays empty and the
        // comparison fails.
        EXPECT_EQ(shown, windowClass);
    }
}

// The new-order item of the menu opens the order editor through the card's
// hand-over; the editor hands the kind back and the attendance grid follows.
TEST_F(ProgramCallsTest, TheNewOrderItemOpensTheOrderEditor) {
    const QString section = data().scalar("SELECT SECTION_KEY FROM SECTIONS").toString();
    start();
    window->setCalls(nullptr);
    listAthlete("Иванова Анна", "1");
    // Without groups the editor closes itself while loading: no window.
    window->state().OrderInd = 1;
    // No timer is queued here because no window is expected to stay open; the message and the
    // unchanged kind are the evidence.
    action("mnuAddOrder1")->trigger();
    EXPECT_EQ(env.prompt.messages(), QStringList{"Не заполнен справочник групп!"});
    EXPECT_EQ(window->state().OrderInd, 1);

    data().insert("GROUP_SET", {"GROUP_SECTION", "GROUP_SET_NAME"}, {section, "Младшая"});
    data().insert("COACH_SET", {"COACH_SECTION", "COACH_SET_NAME"}, {section, "Орлова Ольга"});
    data().insert("BASE_SET", {"BASE_SET_NAME"}, {"Зал А"});
    // Emptied so that a FormatFlexGrid5 entry found below can only come from the second trigger.
    window->calls.clear();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
            w->close();
        }
    });
    action("mnuAddOrder1")->trigger();
    EXPECT_EQ(shown, "orders::frmPrintOrder Сформировать приказ (Секция 1)");
    EXPECT_TRUE(window->state().NewOrder);
    EXPECT_EQ(window->state().OrderInd, 1) << "the kind chosen last is handed back";
    EXPECT_TRUE(window->calls.contains("FormatFlexGrid5"));
}

// With the sender's account set up, the group mailing and the card's mail
// button open the mail window for the list and for the card's athlete.
TEST_F(ProgramCallsTest, MailOpenersHandTheirRecipientToTheMailWindow) {
    // The password is stored in the form CodePSW returns, not as plain text.
    comm::MailSettings::write({QStringLiteral("smtp.example.org"), QStringLiteral("trener@example.org"),
                               comm::MailPassword::CodePSW(QStringLiteral("secret")).value()});
    start();
    window->setCalls(nullptr);
    QStringList shown;
    const auto readWindow = [&shown] {
        // The cast gives null both for no window and for one of another class, leaving the list
        // empty.
        if (auto* w = qobject_cast<comm::frmMailSingle*>(QApplication::activeModalWidget())) {
            shown = QStringList{w->Text1[0]->text(), w->Text1[1]->text(), w->Text1[2]->text()};
            w->close();
        }
    };
    QTimer::singleShot(0, readWindow);
    action("mnuSendMail")->trigger();
    EXPECT_EQ(shown, (QStringList{"trener@example.org", "Групповая рассылка", "Групповая рассылка"}));

    // Drops the group mailing's result, so a card button that opens nothing cannot pass on old
    // values.
    shown.clear();
    athletes::AthleteCardPanel* card = window->athletes().cardPanel();
    card->Text1[0]->setText(QStringLiteral("Иванова Анна"));
    card->Text4[10]->setText(QStringLiteral("anna@example.org"));
    // A single-shot timer fires once, so the reader is queued again for the second window.
    QTimer::singleShot(0, readWindow);
    card->Command2[4]->click();
    EXPECT_EQ(shown, (QStringList{"trener@example.org", "Иванова Анна", "anna@example.org"}));
    EXPECT_EQ(window->state().MailFrom, "SingleGirl");
}

} // namespace
