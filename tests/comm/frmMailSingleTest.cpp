/*
 * Checks the letter window in its two forms, for a single recipient and for a mailing list, by
 * working its widgets and reading the letters a recording mailer kept. The fixture stores a sender
 * account and fills the database before any window is built; the opener named in the context then
 * decides the form. A mailing list is filled from the database through the filters, and sending
 * goes down the rows as they are shown until one letter fails. The mailer's answer and failure are
 * set before the click they are meant for, and its letters pile up until a test clears them.
 */
#include "CommFixture.h"

#include "comm/MailPassword.h"
#include "comm/MailSettings.h"
#include "comm/SenderAccount.h"
#include "comm/frmMailSingle.h"
#include "core/frmWait.h"
#include "platform/system/ProtectedData.h"

#include <QApplication>
#include <QFile>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using comm::frmMailSingle;
using comm_test::CommFixture;

namespace {

// Any host other than the placeholder smtp.example.org will do; with that one the window would
// warn instead of sending.
const comm::MailProvider kProvider{QStringLiteral("smtp.club.example"), 465, QStringLiteral("example.org")};

class frmMailSingleTest : public CommFixture {
protected:
    // Runs before each test body. Groups and coaches go into section 1, the section that context()
    // opens the window for.
    frmMailSingleTest() {
        // The password is stored under the key file, which one test deletes later to make it
        // unreadable. EXPECT is used because gtest's ASSERT macros cannot stand in a constructor.
        EXPECT_TRUE(comm::SenderAccount::save(kProvider, "trener", "example.org", "secret"));
        for (const char* group : {"Младшая", "Старшая"})
            addRow(QStringLiteral("GROUP_SET"),
                   {{QStringLiteral("GROUP_SECTION"), QStringLiteral("1")},
                    {QStringLiteral("GROUP_SET_NAME"), QString::fromUtf8(group)}});
        for (const char* coach : {"Петрова", "Сидорова"})
            addRow(QStringLiteral("COACH_SET"),
                   {{QStringLiteral("COACH_SECTION"), QStringLiteral("1")},
                    {QStringLiteral("COACH_SET_NAME"), QString::fromUtf8(coach)},
                    {QStringLiteral("COACH_MAIL"), QStringLiteral("c@example.org")}});
        // A coach without an address: the coach list must show the row with an empty address
        // column instead of leaving it out.
        addRow(QStringLiteral("COACH_SET"),
               {{QStringLiteral("COACH_SECTION"), QStringLiteral("1")},
                {QStringLiteral("COACH_SET_NAME"), QStringLiteral("Без почты")}});
        addRow(QStringLiteral("BASE_SET"), {{QStringLiteral("BASE_SET_NAME"), QStringLiteral("Зал")}});
        // The athletes are added out of alphabetical order, so a sorted list proves that the
        // window sorts. Гаврилова has no address, Волкова has no hall, and Дмитриева, the only one
        // added with false, shows up only when Check2 is off.
        addGirl("1", "Белова Белла", "b@example.org", "Старшая", "Сидорова", "Зал", true);
        addGirl("1", "Авдеева Алла", "a@example.org", "Младшая", "Петрова", "Зал", true);
        addGirl("1", "Гаврилова Галя", db::Value(), "Младшая", "Сидорова", "Зал", true);
        addGirl("1", "Волкова Вика", "v@example.org", "Старшая", "Петрова", "", true);
        addGirl("1", "Дмитриева Даша", "d@example.org", "Старшая", "Петрова", "Зал", false);
    }
    // The name and address matter for a single recipient; a mailing list leaves them empty.
    // Database and mailer are the fixture's own, so tests can inspect what the window did with
    // them.
    frmMailSingle::Context context(const QString& from, const QString& name = {}, const QString& address = {},
                                   const comm::MailProvider& provider = kProvider) {
        return {database, from, QStringLiteral("1"), name, address, mailer, provider};
    }
    // Reads the rows from top to bottom as displayed, so comparing the result checks order as well
    // as content.
    static QStringList column(const QTreeWidget* list, int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // An empty list also gives true, so this says something only where the rows themselves are
    // checked as well.
    static bool allTicked(const QTreeWidget* list) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) != Qt::Checked)
                return false;
        return true;
    }
    // The sorted column is marked by an icon in its header, so this tells whether the list is
    // sorted by column c.
    static bool icon(const QTreeWidget* list, int c) { return !list->headerItem()->icon(c).isNull(); }
};

TEST_F(frmMailSingleTest, OneRecipientFromItsOpener) {
    frmMailSingle w(context("SingleGirl", "Авдеева Алла", "a@example.org"));
    EXPECT_EQ(w.windowTitle(), "Отправить письмо");
    EXPECT_EQ(w.Text1[0]->text(), "trener@example.org");
    EXPECT_EQ(w.Text1[1]->text(), "Авдеева Алла");
    EXPECT_EQ(w.Text1[2]->text(), "a@example.org");
    EXPECT_TRUE(w.Text1[0]->isReadOnly() && w.Text1[1]->isReadOnly() && w.Text1[2]->isReadOnly());
    EXPECT_TRUE(w.rightPane->isHidden());
    // With a single recipient the list is hidden and not even filled.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // 8475 / 15 is 565 pixels; the mailing list form, with its right pane, is 16500 / 15 = 1100
    // wide.
    EXPECT_EQ(w.width(), 8475 / 15);

    w.Text1[3]->setText(QStringLiteral("Сборы"));
    w.Text1_4->setPlainText(QStringLiteral("Текст\nписьма"));
    // Only the fourth attachment box is filled. The letter still carries all five entries, empty
    // ones included, so the file stays at index 3.
    w.Text2[3]->setText(QStringLiteral("/tmp/plan.pdf"));
    w.Command1[1]->click();
    ASSERT_EQ(mailer.messages.size(), 1u);
    const comm::MailMessage& m = mailer.messages[0];
    EXPECT_EQ(m.recipient, "a@example.org");
    EXPECT_EQ(m.sender, "trener@example.org");
    EXPECT_EQ(m.subject, "Сборы");
    EXPECT_EQ(m.text, "Текст\nписьма");
    EXPECT_EQ(m.attachments, (QStringList{"", "", "", "/tmp/plan.pdf", ""}));
    EXPECT_EQ(mailer.accounts[0].server, "smtp.club.example");
    EXPECT_EQ(mailer.accounts[0].userName, "trener@example.org");
    EXPECT_EQ(mailer.accounts[0].password, "secret");
    EXPECT_EQ(env.prompt.last().text, "Письмо отправлено");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);

    // From here on the mailer refuses. The failure is reported, and the text stays in the window
    // so that the user can try again.
    mailer.answer = [](const comm::MailMessage&) { return false; };
    w.Command1[1]->click();
    EXPECT_EQ(
        env.prompt.last().text,
        "Не удалось отправить письмо! Проверьте настройки почты отправителя и подключение к интернету.");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(w.Text1[3]->text(), "Сборы"); // the window keeps what was written

    // The other opener for a single recipient: a coach's name and address land in the same boxes.
    frmMailSingle coach(context("SingleCoach", "Петрова", "c@example.org"));
    EXPECT_EQ(coach.Text1[1]->text(), "Петрова");
    EXPECT_EQ(coach.Text1[2]->text(), "c@example.org");
}

TEST_F(frmMailSingleTest, AttachAndDetach) {
    frmMailSingle w(context("SingleGirl", "Авдеева Алла", "a@example.org"));
    // Two replies in order: the first click on Command3[2] gets the path, the second is cancelled
    // and must leave the chosen file in place.
    env.prompt.answer(QStringLiteral("/home/user/plan.pdf")).answer(ui::ScriptedPrompt::Cancel{});
    w.Command3[2]->click();
    EXPECT_EQ(w.Text2[2]->text(), "/home/user/plan.pdf");
    EXPECT_EQ(env.prompt.last().title, "Open");
    EXPECT_TRUE(env.prompt.last().detail.isEmpty()); // no file-type filter
    w.Command3[2]->click();                          // cancelled
    EXPECT_EQ(w.Text2[2]->text(), "/home/user/plan.pdf");
    // Command2 empties the box with the same index.
    w.Command2[2]->click();
    EXPECT_TRUE(w.Text2[2]->text().isEmpty());
}

TEST_F(frmMailSingleTest, TheMailingListFollowsItsFilters) {
    frmMailSingle w(context("GroupMail"));
    EXPECT_FALSE(w.rightPane->isHidden());
    EXPECT_EQ(w.width(), 16500 / 15);
    EXPECT_EQ(w.Text1[1]->text(), "Групповая рассылка");
    EXPECT_EQ(w.Text1[2]->text(), "Групповая рассылка");
    EXPECT_EQ(w.Combo1[0]->currentText(), "Все");
    EXPECT_EQ(w.Combo1[1]->count(), 4); // "Все" and the three coaches
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    // Four of the five athletes: Дмитриева is held back by the tick in Check2.
    EXPECT_EQ(column(w.ListView1, 0),
              (QStringList{"Авдеева Алла", "Белова Белла", "Волкова Вика", "Гаврилова Галя"}));
    EXPECT_EQ(column(w.ListView1, 1), (QStringList{"a@example.org", "b@example.org", "v@example.org", ""}));
    EXPECT_TRUE(allTicked(w.ListView1));
    EXPECT_TRUE(icon(w.ListView1, 0));

    // One row is unticked to show that refilling the list ticks every row again, which is checked
    // after the filters have changed.
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // The filters narrow the list together. "Старшая" leaves Белова and Волкова, turning Check2
    // off adds Дмитриева, and the coach Петрова removes Белова, who trains with Сидорова.
    w.Combo1[0]->setCurrentIndex(w.Combo1[0]->findText("Старшая"));
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"Белова Белла", "Волкова Вика"}));
    w.Check2->setChecked(false);
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"Белова Белла", "Волкова Вика", "Дмитриева Даша"}));
    w.Combo1[1]->setCurrentIndex(w.Combo1[1]->findText("Петрова"));
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"Волкова Вика", "Дмитриева Даша"}));
    // Only the group filter is reset. The coach stays Петрова and Check2 stays off, so Авдеева
    // joins the two rows already there.
    w.Command4[0]->click(); // the group back to "Все"
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"Авдеева Алла", "Волкова Вика", "Дмитриева Даша"}));
    EXPECT_TRUE(allTicked(w.ListView1));

    // Switches the list from athletes to coaches. The group filter, Check2 and the columns that
    // apply only to athletes are hidden.
    w.Option1[1]->setChecked(true);
    EXPECT_TRUE(w.Combo1[0]->isHidden());
    EXPECT_TRUE(w.Check2->isHidden());
    EXPECT_TRUE(w.ListView1->isColumnHidden(2) && w.ListView1->isColumnHidden(4));
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"Без почты", "Петрова", "Сидорова"}));
    EXPECT_EQ(column(w.ListView1, 1), (QStringList{"", "c@example.org", "c@example.org"}));
    // Switching back restores the athletes with the filters as they were left: still Петрова,
    // still with Check2 off.
    w.Option1[0]->setChecked(true);
    EXPECT_FALSE(w.ListView1->isColumnHidden(3));
    // A hidden column reports a width of 0, so this shows that the column got its width back: 1400
    // / 15 is 93 in whole pixels.
    EXPECT_EQ(w.ListView1->columnWidth(3), 1400 / 15);
    EXPECT_EQ(column(w.ListView1, 0), (QStringList{"Авдеева Алла", "Волкова Вика", "Дмитриева Даша"}));

    // Command5[0] takes the ticks away and Command5[1] sets them all again.
    w.Command5[0]->click();
    EXPECT_EQ(w.ListView1->topLevelItem(1)->checkState(0), Qt::Unchecked);
    w.Command5[1]->click();
    EXPECT_TRUE(allTicked(w.ListView1));
}

TEST_F(frmMailSingleTest, OneSortOrderFlippedByEveryHeaderClick) {
    frmMailSingle w(context("GroupMail"));
    QHeaderView* header = w.ListView1->header();
    // The direction belongs to the whole list, not to a column. It starts ascending by name, so
    // the first click on any header gives descending, the second ascending and the third
    // descending. The signal is emitted directly, which needs no visible window.
    emit header->sectionClicked(3); // "Тренер": descending first
    EXPECT_EQ(column(w.ListView1, 3), (QStringList{"Сидорова", "Сидорова", "Петрова", "Петрова"}));
    EXPECT_TRUE(icon(w.ListView1, 3));
    EXPECT_FALSE(icon(w.ListView1, 0));
    emit header->sectionClicked(0); // another column: ascending
    EXPECT_EQ(column(w.ListView1, 0).first(), "Авдеева Алла");
    emit header->sectionClicked(0);
    EXPECT_EQ(column(w.ListView1, 0).first(), "Гаврилова Галя");
    // Гаврилова stood first until here. Refilling the list drops the clicked order, and the icon
    // returns to the name column.
    w.Combo1[2]->setCurrentIndex(1); // a filter change puts the list in name order again
    EXPECT_EQ(column(w.ListView1, 0).first(), "Авдеева Алла");
    EXPECT_TRUE(icon(w.ListView1, 0));
}

TEST_F(frmMailSingleTest, MailingGoesDownTheListAsShown) {
    frmMailSingle w(context("GroupMail"));
    // Descending by coach puts Сидорова's two athletes in rows 0 and 1 and Петрова's two in rows 2
    // and 3. The expected addresses are read from the list itself, so the order within one coach
    // does not matter.
    emit w.ListView1->header()->sectionClicked(3);                 // by coach, descending
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked); // Белова
    w.Text1[3]->setText(QStringLiteral("Тема"));
    w.Text2[0]->setText(QStringLiteral("/tmp/a.pdf"));
    // Four rows but only two letters: one row is unticked, and a ticked row without an address is
    // passed over without ending the mailing.
    w.Command1[1]->click();
    // Гаврилова has no address; Авдеева and Волкова (Петрова) follow in list order.
    EXPECT_EQ(mailer.recipients(), (QStringList{column(w.ListView1, 1)[2], column(w.ListView1, 1)[3]}));
    EXPECT_EQ(mailer.messages[0].attachments.value(0), "/tmp/a.pdf");
    EXPECT_EQ(env.prompt.last().text, "Рассылка завершена.");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);

    mailer.messages.clear();
    // Ticks Белова again, so that her address is tried in the second mailing.
    w.Command5[1]->click();
    emit w.ListView1->header()->sectionClicked(0); // ascending by name: a, b, v, (Галя)
    mailer.answer = [](const comm::MailMessage& m) { return m.recipient != "b@example.org"; };
    w.Command1[1]->click();
    EXPECT_EQ(mailer.recipients(), (QStringList{"a@example.org", "b@example.org"}));
    EXPECT_EQ(
        env.prompt.last().text,
        "Не удалось выполнить рассылку! Проверьте настройки почты отправителя и подключение к интернету.");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);

    mailer.messages.clear();
    // With no row ticked nothing reaches the mailer, and the user gets the failure text, not the
    // message that the mailing is complete.
    w.Command5[0]->click();
    w.Command1[1]->click();
    EXPECT_TRUE(mailer.messages.empty());
    EXPECT_EQ(
        env.prompt.last().text,
        "Не удалось выполнить рассылку! Проверьте настройки почты отправителя и подключение к интернету.");
}

// Each letter goes out under the wait box, which the mailer keeps painted;
// the box is gone when the result is said.
TEST_F(frmMailSingleTest, LettersGoOutUnderThePaintedWaitBox) {
    const auto waitBoxShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmWait*>(w) && w->isVisible())
                return true;
        return false;
    };
    QList<bool> shown;
    // The mailer calls this while a letter is on its way, the only moment at which the wait box
    // can be observed. It also checks that the mailer was given a whileSending callback to run
    // during the transfer.
    mailer.answer = [&](const comm::MailMessage&) {
        shown << (waitBoxShown() && mailer.whileSending != nullptr);
        return true;
    };
    frmMailSingle one(context("SingleGirl", "Авдеева Алла", "a@example.org"));
    one.Command1[1]->click();
    frmMailSingle group(context("GroupMail"));
    group.Command1[1]->click();
    // One entry for the single letter and three for the mailing, since Гаврилова has no address.
    EXPECT_EQ(shown, (QList<bool>{true, true, true, true}));
    EXPECT_FALSE(waitBoxShown());
    // The callback has to be taken back after sending, so that the mailer does not keep one that
    // belongs to a finished letter.
    EXPECT_FALSE(mailer.whileSending);
}

// Nothing is tried where nothing could go out: no provider named, or a
// stored password that can no longer be opened.
TEST_F(frmMailSingleTest, NoLetterIsTriedWithoutAProviderOrAReadablePassword) {
    const comm::MailProvider placeholder{QStringLiteral("smtp.example.org"), 465,
                                         QStringLiteral("example.org")};
    // Both forms of the window must refuse before the first letter, though the stored account
    // itself is complete.
    for (const char* from : {"SingleGirl", "GroupMail"}) {
        frmMailSingle w(context(QString::fromLatin1(from), "Авдеева Алла", "a@example.org", placeholder));
        w.Command1[1]->click();
        EXPECT_EQ(env.prompt.last().text, comm::MailProvider::notConfiguredText()) << from;
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    }
    EXPECT_TRUE(comm::MailProvider::notConfiguredText().contains(QStringLiteral("[MailProvider]")));
    EXPECT_TRUE(mailer.messages.empty());

    // The key file is lost: the password stored under it cannot be opened.
    ASSERT_TRUE(QFile::remove(sys::ProtectedData::keyFilePath()));
    // Forgets the two warnings from the loop, so that the checks below see only what this window
    // says.
    env.prompt.asked.clear();
    frmMailSingle w(context("SingleGirl", "Авдеева Алла", "a@example.org"));
    EXPECT_TRUE(env.prompt.asked.isEmpty()) << "said when a letter is to go, not on opening";
    w.Command1[1]->click();
    // Exactly one message: the lost password takes the place of the usual failure text instead of
    // coming before it.
    EXPECT_EQ(env.prompt.messages(), QStringList{comm::SenderAccount::passwordLost(false)});
    EXPECT_TRUE(env.prompt.last().text.contains(QStringLiteral("Введите пароль заново")));
    EXPECT_TRUE(mailer.messages.empty());
}

// A server that cannot be reached is named as such, for one letter and for
// a mailing list, which stops there.
TEST_F(frmMailSingleTest, AServerThatCannotBeReachedIsSaidSo) {
    mailer.answer = [](const comm::MailMessage&) { return false; };
    // The mailer's failure kind chooses the text: the same refusal without it would tell the user
    // to check the mail settings.
    mailer.failure = comm::MailFailure::Unreachable;
    frmMailSingle one(context("SingleGirl", "Авдеева Алла", "a@example.org"));
    one.Command1[1]->click();
    EXPECT_EQ(env.prompt.last().text,
              kProvider.unreachableText(QStringLiteral("Не удалось отправить письмо")));
    // The wording is also checked literally, with host and port filled in, because the comparison
    // above uses the provider's own function on both sides.
    EXPECT_TRUE(env.prompt.last().text.startsWith(QStringLiteral(
        "Не удалось отправить письмо: нет соединения с почтовым сервером smtp.club.example:465.")));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    // Drops the single letter, so that the count of one below belongs to the mailing alone: three
    // addresses were due, and it stopped after the first.
    mailer.messages.clear();
    frmMailSingle group(context("GroupMail"));
    group.Command1[1]->click();
    EXPECT_EQ(mailer.messages.size(), 1u);
    EXPECT_EQ(env.prompt.last().text,
              kProvider.unreachableText(QStringLiteral("Не удалось выполнить рассылку")));
}

// A file that cannot be attached is named, not blamed on the mail settings.
TEST_F(frmMailSingleTest, AFileThatCannotBeAttachedIsNamed) {
    mailer.answer = [](const comm::MailMessage&) { return false; };
    mailer.failure = comm::MailFailure::Attachment;
    // The mailer supplies the sentence that names the file. The window puts its own opening before
    // it, one for a letter and another for a mailing, and leaves out the advice about settings.
    mailer.problem = QStringLiteral("Файл «Заявка.pdf» не найден.");
    frmMailSingle one(context("SingleGirl", "Авдеева Алла", "a@example.org"));
    one.Command1[1]->click();
    EXPECT_EQ(env.prompt.last().text,
              QStringLiteral("Не удалось отправить письмо! Файл «Заявка.pdf» не найден."));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    frmMailSingle group(context("GroupMail"));
    group.Command1[1]->click();
    EXPECT_EQ(env.prompt.last().text,
              QStringLiteral("Не удалось выполнить рассылку! Файл «Заявка.pdf» не найден."));
}

} // namespace
