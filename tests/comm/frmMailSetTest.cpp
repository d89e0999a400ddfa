/*
 * Drives the sender account window through its own widgets and checks what it asks, what it stores
 * and what it hands to a mailer. The first fixture passes a recording mailer, so a test letter
 * only lands in a list; the second puts a real SMTP mailer in its place and talks to a server on
 * this machine. Questions and warnings go to the scripted prompt in env, which plays back queued
 * answers, so an answer has to be queued before the click that raises its question. Stored
 * settings are read back through MailSettings::read(), apart from the window that wrote them.
 */
#include "CommFixture.h"

#include "athletes/CardActions.h"
#include "comm/MailPassword.h"
#include "comm/MailSettings.h"
#include "comm/SenderAccount.h"
#include "comm/SmtpMailer.h"
#include "comm/frmMailSet.h"
#include "core/frmWait.h"
#include "platform/system/ProtectedData.h"
#include "platform/system/SettingsStore.h"
#include "support/DropText.h"
#include "support/LocalServer.h"
#include "support/SmtpResponder.h"
#include "support/TickGaps.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using comm::frmMailSet;
using comm::MailSettings;
using comm_test::RecordingMailer;

namespace {

// The host must differ from smtp.example.org, which counts as a provider that is not set up: with
// that host the window would warn and no test letter would reach the mailer.
const comm::MailProvider kProvider{QStringLiteral("smtp.club.example"), 465, QStringLiteral("example.org")};

// env is the first member, so the test environment stands before the mailer and before any window
// a test body creates, and is taken down after them.
class frmMailSetTest : public ::testing::Test {
protected:
    template <typename T> static T* child(const QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromUtf8(name));
        // A non-fatal check, because gtest's ASSERT macros work only in functions that return
        // void. The failure message carries the name of the widget that was looked for.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    testenv::TestEnv env;
    RecordingMailer mailer;
};

TEST_F(frmMailSetTest, OpensEmptyWithTheProvidersDomain) {
    frmMailSet w(mailer, kProvider);
    EXPECT_EQ(w.windowTitle(), "Настройка почты отправителя");
    EXPECT_EQ(child<QToolButton>(w, "Command1(0)")->toolTip(), "Выход");
    EXPECT_EQ(child<QToolButton>(w, "Command1(1)")->toolTip(), "Сохранить");
    EXPECT_EQ(child<QToolButton>(w, "Command1(2)")->toolTip(), "Проверить настройки");
    // The provider's domain is the whole choice: one entry, already selected, in a box that cannot
    // be typed into.
    auto* domains = child<QComboBox>(w, "Combo1");
    EXPECT_EQ(domains->count(), 1);
    EXPECT_EQ(domains->currentText(), "example.org");
    EXPECT_FALSE(domains->isEditable());
    EXPECT_TRUE(child<QLineEdit>(w, "Text1")->text().isEmpty());
    auto* password = child<QLineEdit>(w, "txtPassword1");
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_FALSE(w.changed());
    // These labels are found by their text, not by an object name. The whole text has to match, so
    // the two leading spaces of the second one count.
    QStringList labels;
    for (const QLabel* l : w.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(
        labels.contains("Функционал находится в стадии разработки. В настоящее время отправка почты доступна "
                        "только с адресов отправителя @example.org"));
    EXPECT_TRUE(labels.contains("  Поле должно содержать только часть почтового адреса до @ !"));
}

TEST_F(frmMailSetTest, TheLocalPartTakesOnlyWhatMayStandBeforeTheAt) {
    frmMailSet w(mailer, kProvider);
    w.show();
    // A typed character that may not stand there is dropped by itself and typing goes on: "an@na "
    // leaves "anna", the Cyrillic key adds nothing, and ".iv+1" makes it "anna.iv+1".
    QTest::keyClicks(w.Text1, QStringLiteral("an@na "));
    // A Cyrillic key: the test library types only Latin ones.
    QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ж"));
    // sendEvent delivers the key before it returns, so the event may live on the stack.
    QApplication::sendEvent(w.Text1, &cyrillic);
    QTest::keyClicks(w.Text1, QStringLiteral(".iv+1"));
    EXPECT_EQ(w.Text1->text(), "anna.iv+1");
    EXPECT_TRUE(w.changed());
    w.Text1->clear();
    QApplication::clipboard()->setText(QStringLiteral("boris.petrov@example.org"));
    QTest::keyClick(w.Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Text1->text(), "boris.petrov");
    // Pasted or dropped, a character that may not stand there stays out.
    w.Text1->clear();
    // The cut at the @ leaves "иван petrov,2"; then the Cyrillic letters, the space and the comma
    // go, which gives "petrov2".
    EXPECT_TRUE(testenv::dropText(w.Text1, QStringLiteral("иван petrov,2@example.org")));
    EXPECT_EQ(w.Text1->text(), "petrov2");
    QApplication::clipboard()->setText(QStringLiteral("boris petrov"));
    // With everything selected the paste replaces "petrov2" instead of adding to it. There is no @
    // to cut at here, so only the space is lost.
    w.Text1->selectAll();
    QTest::keyClick(w.Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Text1->text(), "borispetrov");
}

// Keys that type nothing edit the box as in any other, also where the
// system gives them a control character as their text (Delete as 0x7F, the
// Ctrl letters as 0x01 to 0x1A).
TEST_F(frmMailSetTest, TheLocalPartBoxTakesItsEditingKeys) {
    // One key press as the system would report it: the key, its modifiers and the text that comes
    // with it. The text is what a filter on typed characters could mistake for input.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Key del{Qt::Key_Delete, Qt::NoModifier, "\x7f"};
    const Key backspace{Qt::Key_Backspace, Qt::NoModifier, "\b"};
    const Key selectAll{Qt::Key_A, Qt::ControlModifier, "\x01"};
    const Key cut{Qt::Key_X, Qt::ControlModifier, "\x18"};
    const Key undo{Qt::Key_Z, Qt::ControlModifier, "\x1a"};
    const Key home{Qt::Key_Home, Qt::NoModifier, ""};
    // The keys are pressed in order; text and clipboard are what must be found afterwards. A
    // clipboard still holding "before" shows that the keys did not touch it.
    struct Case {
        const char* what;
        QList<Key> keys;
        QString text;
        QString clipboard;
    };
    // Each row starts from "anna.iv" with the cursor at the end. Home and Delete take the first
    // "a" and leave "nna.iv"; Backspace takes the "v"; undo after Home and Delete brings the "a"
    // back. Only the cut may change the clipboard.
    const Case cases[] = {
        {"Delete at the start", {home, del}, "nna.iv", "before"},
        {"Backspace at the end", {backspace}, "anna.i", "before"},
        {"select all, Delete", {selectAll, del}, "", "before"},
        {"select all, cut", {selectAll, cut}, "", "anna.iv"},
        {"Delete, undo", {home, del, undo}, "anna.iv", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that no text, selection or undo history is carried over
        // from the one before.
        frmMailSet w(mailer, kProvider);
        w.show();
        w.Text1->setFocus();
        // setText puts the cursor at the end and clears the undo history, so the undo case can
        // take back only its own Delete.
        w.Text1->setText(QStringLiteral("anna.iv"));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        for (const Key& k : c.keys) {
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromLatin1(k.text));
            QApplication::sendEvent(w.Text1, &press);
        }
        EXPECT_EQ(w.Text1->text(), c.text);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
    }
}

TEST_F(frmMailSetTest, SavedAccountComesBackMasked) {
    {
        // The inner block destroys this window before the account is read back, so what the second
        // window shows can only come from the store.
        frmMailSet w(mailer, kProvider);
        w.Text1->setText(QStringLiteral("anna"));
        // A password of two spaces counts as given and is kept exactly: it must neither be refused
        // as empty nor trimmed on its way to the store and back.
        w.txtPassword1->setText(QStringLiteral("  "));
        w.Command1[1]->click();
        EXPECT_TRUE(env.prompt.asked.isEmpty()); // a save that passes says nothing
        EXPECT_FALSE(w.changed());
    }
    const MailSettings stored = MailSettings::read();
    EXPECT_EQ(stored.smtpserver, "smtp.club.example");
    EXPECT_EQ(stored.sendusername, "anna@example.org");
    // The stored form must not be the plain password.
    EXPECT_NE(stored.sendpassword, "  ");
    EXPECT_TRUE(athletes::CardActions::CheckMail());

    frmMailSet again(mailer, kProvider);
    EXPECT_EQ(again.Text1->text(), "anna");
    EXPECT_EQ(again.Combo1->currentText(), "example.org");
    EXPECT_EQ(again.txtPassword1->text(), "  ");
    EXPECT_EQ(again.txtPassword1->echoMode(), QLineEdit::Password);
    // Check1 switches only how the password is displayed. Ticking and unticking it must not count
    // as an edit, which the last check confirms.
    again.Check1->setChecked(true);
    EXPECT_EQ(again.txtPassword1->echoMode(), QLineEdit::Normal);
    again.Check1->setChecked(false);
    EXPECT_EQ(again.txtPassword1->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(again.changed());
}

TEST_F(frmMailSetTest, SaveChecksLocalPartFirstAndStoresNothingOnRefusal) {
    // An older account is stored first, so that a refused save has something it could overwrite.
    // The password goes in coded, as the settings hold it.
    MailSettings::write({"smtp.example.org", "old@example.org", comm::MailPassword::CodePSW("old").value()});
    frmMailSet w(mailer, kProvider);
    w.Text1->clear();
    w.txtPassword1->clear();
    // Both boxes are empty, yet only the address is complained about. Once the address is there,
    // the second save gets as far as the password, so two refusals give exactly two messages.
    EXPECT_FALSE(w.SaveMailSettings());
    w.Text1->setText(QStringLiteral("new"));
    EXPECT_FALSE(w.SaveMailSettings());
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Не указан адрес электронной почты!", "Не указан пароль от электронной почты!"}));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(MailSettings::read().sendusername, "old@example.org");
    // A refused save leaves the edits marked as unsaved, so leaving the window would still ask
    // about them.
    EXPECT_TRUE(w.changed());
}

TEST_F(frmMailSetTest, ExitAsksAboutChanges) {
    // Cancel keeps the window open.
    frmMailSet w(mailer, kProvider);
    w.show();
    w.Text1->setText(QStringLiteral("anna"));
    // The click runs the whole exchange before it returns, so the reply has to be waiting in the
    // prompt by then.
    env.prompt.answer(ui::Answer::Cancel);
    w.Command1[0]->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(env.prompt.last().text, "Данные изменены. Сохранить изменения?");
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNoCancel);
    // Yes with the password missing: the warning, then the window closes, nothing stored.
    env.prompt.answer(ui::Answer::Yes);
    // This click raises two prompts: the question, answered Yes, and then the warning from the
    // refused save. The last prompt is therefore the warning, and the refusal does not keep the
    // window open.
    w.Command1[0]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(env.prompt.last().text, "Не указан пароль от электронной почты!");
    EXPECT_FALSE(MailSettings::read().setUp());
    // No edits: it closes without a question.
    frmMailSet quiet(mailer, kProvider);
    quiet.show();
    // The prompt still holds the questions of the first window, so the count is taken before the
    // click and must be the same after it.
    const int asked = static_cast<int>(env.prompt.asked.size());
    quiet.Command1[0]->click();
    EXPECT_FALSE(quiet.isVisible());
    EXPECT_EQ(env.prompt.asked.size(), asked);
}

TEST_F(frmMailSetTest, TestMessageGoesWithWhatIsTypedAndStoresNothing) {
    frmMailSet w(mailer, kProvider);
    w.Text1->setText(QStringLiteral("anna"));
    w.txtPassword1->setText(QStringLiteral("typed"));
    // The recording mailer keeps account and letter in parallel lists. The letter goes from the
    // typed address to that same address, with the typed password and the provider's server and
    // port.
    w.Command1[2]->click();
    ASSERT_EQ(mailer.messages.size(), 1u);
    EXPECT_EQ(mailer.accounts[0].server, "smtp.club.example");
    EXPECT_EQ(mailer.accounts[0].port, 465);
    EXPECT_EQ(mailer.accounts[0].userName, "anna@example.org");
    EXPECT_EQ(mailer.accounts[0].password, "typed");
    EXPECT_EQ(mailer.messages[0].recipient, "anna@example.org");
    EXPECT_EQ(mailer.messages[0].sender, "anna@example.org");
    EXPECT_EQ(env.prompt.last().text,
              "На вашу почту anna@example.org отправлено тестовое письмо. Проверьте почту.");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);

    // A refused letter is still recorded, so the mailer holds two from here on. That is the count
    // the last check of this test relies on.
    mailer.answer = [](const comm::MailMessage&) { return false; };
    w.Command1[2]->click();
    EXPECT_EQ(env.prompt.last().text,
              "Не удалось отправить письмо! Проверьте адрес электронной почты и пароль.");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    // Neither the accepted nor the refused test letter stored the account, and trying it out does
    // not count as saving.
    EXPECT_FALSE(MailSettings::read().setUp());
    EXPECT_TRUE(w.changed());

    // Without a password the window stops before it reaches the mailer, so the number of letters
    // stays at two.
    w.txtPassword1->clear();
    w.Command1[2]->click();
    EXPECT_EQ(env.prompt.last().text, "Не указан пароль от электронной почты!");
    EXPECT_EQ(mailer.messages.size(), 2u);
}

// Out of the box the provider is a placeholder: the test letter is not tried,
// and the window says what to set and where.
TEST_F(frmMailSetTest, AProviderThatIsNotSetUpIsNamedBeforeAnyLetterIsTried) {
    // The placeholder is recognised whatever its letter case and the blanks around it, and an
    // empty host counts as not set up too.
    for (const QString& host :
         {QStringLiteral("smtp.example.org"), QStringLiteral(" SMTP.Example.ORG "), QString()}) {
        frmMailSet w(mailer, {host, 465, QStringLiteral("example.org")});
        w.Text1->setText(QStringLiteral("anna"));
        w.txtPassword1->setText(QStringLiteral("typed"));
        w.Command1[2]->click();
        EXPECT_EQ(env.prompt.last().text, comm::MailProvider::notConfiguredText()) << host.toStdString();
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    }
    // Checked after the loop, so it covers all three hosts.
    EXPECT_TRUE(mailer.messages.empty());
    const QString text = comm::MailProvider::notConfiguredText();
    for (const char* named : {"[MailProvider]", "ServerHost", "Domain", "ServerPort"})
        EXPECT_TRUE(text.contains(QLatin1String(named))) << named;
    // The message gives the full path of the settings file, so the user knows which file to edit.
    EXPECT_TRUE(text.contains(sys::SettingsStore().fileName()));
    EXPECT_TRUE(text.contains(env.home())) << "the test's own settings file";
}

// A stored password whose key is gone loads as an empty box, and the window
// says it must be typed again.
TEST_F(frmMailSetTest, APasswordThatCannotBeOpenedMustBeTypedAgain) {
    // The account is saved without a window, and then the key file its password depends on is
    // removed. The address needs no key and must still load.
    ASSERT_TRUE(comm::SenderAccount::save(kProvider, "anna", "example.org", "secret"));
    ASSERT_TRUE(QFile::remove(sys::ProtectedData::keyFilePath()));
    frmMailSet w(mailer, kProvider);
    // The warning comes from the constructor: nothing has been clicked yet. The emptied password
    // box does not count as an edit, so closing the window right away would not ask about changes.
    EXPECT_EQ(env.prompt.messages(), QStringList{comm::SenderAccount::passwordLost(true)});
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(w.Text1->text(), "anna");
    EXPECT_TRUE(w.txtPassword1->text().isEmpty());
    EXPECT_FALSE(w.changed());
}

// Runs the same window with a real mailer over TLS. The short limits set here keep the failing
// transfers brief; a test that needs other limits changes options before it calls window().
class frmMailSetServerTest : public frmMailSetTest {
protected:
    frmMailSetServerTest() {
        // The client has to be given the test's own certificate authority, or it would refuse the
        // local server's certificate.
        options.caFile = certificates.caFile();
        options.connectTimeoutMs = 3000;
        options.lowSpeedSeconds = 2;
    }
    // The window as it stands before its test letter to a server on this machine.
    std::unique_ptr<frmMailSet> window(int port) {
        // The mailer is built anew on each call from the options as they stand then. The window
        // refers to this mailer, so an earlier window must be gone before the next call replaces
        // it.
        smtpMailer = std::make_unique<comm::SmtpMailer>(options);
        auto w =
            std::make_unique<frmMailSet>(*smtpMailer, comm::MailProvider{QStringLiteral("127.0.0.1"), port,
                                                                         QStringLiteral("example.org")});
        w->Text1->setText(QStringLiteral("anna"));
        w->txtPassword1->setText(QStringLiteral("typed"));
        return w;
    }
    // Declared before the certificates, which are made from its path: members are initialised in
    // this order.
    QTemporaryDir folder;
    testenv::TestCertificates certificates{folder.path()};
    net::TransferOptions options;
    std::unique_ptr<comm::SmtpMailer> smtpMailer;
};

// A server that cannot be reached is not a wrong password; a refused login
// keeps the window's own words.
TEST_F(frmMailSetServerTest, AServerThatCannotBeReachedIsNotAWrongPassword) {
    ASSERT_TRUE(certificates.ok());
    // A short-lived server supplies a port number. Leaving the block destroys it, so nothing
    // listens there when the letter is tried.
    int closedPort = 0;
    {
        testenv::LocalServer gone([](testenv::Connection&) {}, nullptr, 0, std::chrono::milliseconds(1));
        closedPort = gone.port();
    }
    // The temporary window lives until the end of this statement, which covers the whole attempt,
    // and is destroyed before the next call to window().
    window(closedPort)->Command1[2]->click();
    const comm::MailProvider unreachable{QStringLiteral("127.0.0.1"), closedPort,
                                         QStringLiteral("example.org")};
    EXPECT_EQ(env.prompt.last().text,
              unreachable.unreachableText(QStringLiteral("Не удалось отправить письмо")));
    // The message must name host and port and must not mention the password, since the login was
    // never reached.
    EXPECT_TRUE(env.prompt.last().text.contains(QStringLiteral("127.0.0.1:%1").arg(closedPort)));
    EXPECT_FALSE(env.prompt.last().text.contains(QStringLiteral("пароль")));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);

    testenv::SmtpResponder smtp;
    // This server does answer but turns the login down, so now the advice to check address and
    // password applies.
    smtp.refuseLogin = true;
    testenv::LocalServer server(smtp.conversation(), &certificates);
    window(server.port())->Command1[2]->click();
    EXPECT_EQ(env.prompt.last().text,
              "Не удалось отправить письмо! Проверьте адрес электронной почты и пароль.");
}

// A server that takes the letter and never answers its final "." is given
// up at the low-speed limit, not waited for: it stays silent for as long as
// the client waits. Meanwhile the program goes on painting its windows under
// the wait box, ten times a second: with the limit twenty minutes away, a
// server that answers only once the window has been painted under the wait
// box through its stall gets the letter through, and the paints came as
// often as the tick.
TEST_F(frmMailSetServerTest, AStallAfterTheLetterEndsWithinTheLowSpeedLimitWithTheWindowPainted) {
    ASSERT_TRUE(certificates.ok());
    {
        testenv::SmtpResponder smtp;
        smtp.stallAfterData = true;
        testenv::LocalServer server(smtp.conversation(), &certificates);
        const std::unique_ptr<frmMailSet> w = window(server.port());
        w->show();
        QElapsedTimer clock;
        // The click returns only when the attempt is over, so the clock measures the whole wait.
        // The lower bound is half of the limit, which leaves room for coarse timing and still
        // rules out an immediate failure.
        clock.start();
        w->Command1[2]->click();
        EXPECT_GE(clock.elapsed(), 1000) << "the low-speed limit is 2 s";
        EXPECT_EQ(env.prompt.last().text,
                  "Не удалось отправить письмо! Проверьте адрес электронной почты и пароль.");
        // The server's record is read only after it has finished its conversation.
        server.wait();
        ASSERT_EQ(smtp.sessions().size(), 1u);
        EXPECT_FALSE(smtp.sessions()[0].data.isEmpty()) << "the letter went out before the stall";
    }
    testenv::SmtpResponder smtp;
    smtp.stallAfterData = true;
    testenv::LocalServer server(smtp.conversation(), &certificates);
    // Twenty minutes, so that the limit cannot be what ends this stall. It has to be set before
    // window(), which builds the mailer from these options.
    options.lowSpeedSeconds = 20 * 60;
    const std::unique_ptr<frmMailSet> w = window(server.port());
    w->show();
    // Counts the window's paint events, but only during the stall. It returns false so that the
    // events still reach the window and it really paints.
    struct Painted : QObject {
        const testenv::SmtpResponder* server = nullptr;
        testenv::TickGaps paints; // while the server stalls
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && server->stalled())
                paints.tick();
            return false;
        }
    } painted;
    painted.server = &smtp;
    w->installEventFilter(&painted);
    int waitBoxSeen = 0; // while the server stalls
    QTimer beat;
    // Command1[2]->click() blocks until the letter is done, so this timer can fire only if the
    // sending keeps handling events. If it did not, the server would never be released.
    QObject::connect(&beat, &QTimer::timeout, [&] {
        if (!smtp.stalled())
            return;
        // A visible wait box adds one per beat, any other top-level window adds zero.
        for (QWidget* top : QApplication::topLevelWidgets())
            waitBoxSeen += qobject_cast<frmWait*>(top) && top->isVisible();
        // Asks for a fresh paint on each beat; without it an unchanged window would have no reason
        // to repaint and nothing would be counted.
        w->update();
        // Both counts must reach 11. With one wait box and a beat every 50 ms that takes about
        // half a second of stall, enough paints to judge their spacing.
        if (waitBoxSeen > 10 && painted.paints.ticks() > 10)
            smtp.release();
    });
    beat.start(50);
    w->Command1[2]->click();
    beat.stop();
    EXPECT_GT(waitBoxSeen, 10);
    EXPECT_GT(painted.paints.ticks(), 10);
    EXPECT_TRUE(painted.paints.tenASecond()) << "paints: " << painted.paints.told().toStdString();
    // The success text proves that the server's answer ended the wait: running into the limit
    // gives the failure text, as in the first half.
    EXPECT_EQ(env.prompt.last().text, comm::SenderAccount::testSent(QStringLiteral("anna@example.org")))
        << "the stall ended by the server's answer";
    server.wait();
    ASSERT_EQ(smtp.sessions().size(), 1u);
    EXPECT_TRUE(smtp.sessions()[0].delivered);
}

} // namespace
