#include "CommFixture.h"

#include "athletes/CardActions.h"
#include "comm/MailPassword.h"
#include "comm/MailSettings.h"
#include "comm/SenderAccount.h"
#include "platform/system/Keyring.h"
#include "platform/system/ProtectedData.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using comm::MailSettings;
using comm::SenderAccount;

namespace {

comm::MailProvider provider() {
    return {QStringLiteral("smtp.example.org"), 465, QStringLiteral("example.org")};
}

// The whole settings text the store keeps, as anyone who opens it reads it.
QByteArray storedText() {
    QByteArray all;
    QDir dir(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velkora", "Velkora").fileName());
    dir.cdUp();
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (f.fileName() != QLatin1String("velkora.key") && file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

TEST(SenderAccount, SaveStoresTheAccountWithThePasswordSealed) {
    testenv::TestEnv env;
    EXPECT_FALSE(athletes::CardActions::CheckMail());
    const QString password = QStringLiteral("Пароль-2024 ");
    ASSERT_TRUE(SenderAccount::save(provider(), "anna.ivanova", "example.org", password));

    const MailSettings stored = MailSettings::read();
    EXPECT_EQ(stored.smtpserver, "smtp.example.org");
    EXPECT_EQ(stored.sendusername, "anna.ivanova@example.org");
    EXPECT_NE(stored.sendpassword, password);
    EXPECT_EQ(comm::MailPassword::DeCodePSW(stored.sendpassword), password);
    EXPECT_TRUE(athletes::CardActions::CheckMail());
    const QByteArray text = storedText();
    EXPECT_TRUE(text.contains("anna.ivanova@example.org"));
    EXPECT_FALSE(text.contains("2024"));
    EXPECT_FALSE(text.contains(password.toUtf8().toBase64()));

    const SenderAccount::Boxes boxes = SenderAccount::load(provider());
    EXPECT_EQ(boxes.local, "anna.ivanova");
    EXPECT_EQ(boxes.domain, "example.org");
    EXPECT_EQ(boxes.password, password);
    EXPECT_FALSE(boxes.passwordUnreadable);
}

TEST(SenderAccount, ChecksComeInOrderAndBlanksAreAPassword) {
    EXPECT_EQ(SenderAccount::refusal({}, {}), "Не указан адрес электронной почты!");
    EXPECT_EQ(SenderAccount::refusal({}, "secret"), "Не указан адрес электронной почты!");
    EXPECT_EQ(SenderAccount::refusal("anna", {}), "Не указан пароль от электронной почты!");
    EXPECT_FALSE(SenderAccount::refusal("anna", "   ").has_value());
    const comm::MailMessage test = SenderAccount::testMessage("anna@example.org");
    EXPECT_EQ(test.recipient, "anna@example.org");
    EXPECT_EQ(test.sender, "anna@example.org");
    EXPECT_EQ(test.subject, "проверка отправки почты из Velkora");
    EXPECT_EQ(test.text, "Это тестовое письмо сформировано в программе Velkora");
    EXPECT_TRUE(test.attachments.isEmpty());
    EXPECT_EQ(SenderAccount::testSent("anna@example.org"),
              "На вашу почту anna@example.org отправлено тестовое письмо. Проверьте почту.");
}

TEST(SenderAccount, StoredValuesItDidNotWriteLoadAsWellAsTheyCan) {
    testenv::TestEnv env;
    // Written by hand or by an older program: no "@", another domain, a plain password.
    MailSettings::write({"smtp.example.org", "anna", "plain secret"});
    SenderAccount::Boxes boxes = SenderAccount::load(provider());
    EXPECT_EQ(boxes.local, "anna");
    EXPECT_EQ(boxes.domain, "example.org");
    EXPECT_EQ(boxes.password, QString());
    EXPECT_TRUE(boxes.passwordUnreadable);
    MailSettings::write(
        {"smtp.example.org", "boris@other.example", comm::MailPassword::CodePSW("x").value()});
    boxes = SenderAccount::load(provider());
    EXPECT_EQ(boxes.local, "boris");
    EXPECT_EQ(boxes.domain, "example.org");
    EXPECT_EQ(boxes.password, "x");
}

TEST(SenderAccount, NoKeyNothingStored) {
    testenv::TestEnv env;
    ASSERT_TRUE(QDir().mkpath(sys::ProtectedData::keyFilePath()));
    EXPECT_FALSE(SenderAccount::save(provider(), "anna", "example.org", "secret"));
    EXPECT_FALSE(MailSettings::read().setUp());
    EXPECT_TRUE(SenderAccount::sealFailure().contains(sys::ProtectedData::keyFilePath()));
}

// Where the desktop has a keyring, the password is kept there: the settings
// hold a mark, and no key file is made, so a copy of the settings folder
// carries no password at all. Without that keyring (another machine, a
// keyring that lost the entry) the mark opens to nothing.
TEST(SenderAccount, WithAKeyringThePasswordStaysOutOfTheSettingsFolder) {
    testenv::TestEnv env;
    env.keyring.open = true;
    const QString password = QStringLiteral("Пароль-2024 ");
    ASSERT_TRUE(SenderAccount::save(provider(), "anna", "example.org", password));
    const MailSettings stored = MailSettings::read();
    EXPECT_EQ(stored.sendpassword, comm::MailPassword::keyringMark());
    EXPECT_TRUE(athletes::CardActions::CheckMail());
    EXPECT_EQ(env.keyring.entries.size(), 1);
    EXPECT_EQ(env.keyring.entries.begin().value(), password);
    EXPECT_FALSE(QFile::exists(sys::ProtectedData::keyFilePath()));
    EXPECT_FALSE(storedText().contains("2024"));
    EXPECT_EQ(SenderAccount::load(provider()).password, password);

    env.keyring.entries.clear();
    const SenderAccount::Boxes lost = SenderAccount::load(provider());
    EXPECT_TRUE(lost.password.isEmpty());
    EXPECT_TRUE(lost.passwordUnreadable);
    // A keyring that cannot be asked: the password is sealed under the key file after all.
    env.keyring.open = false;
    ASSERT_TRUE(SenderAccount::save(provider(), "anna", "example.org", password));
    EXPECT_TRUE(MailSettings::read().sendpassword.startsWith(QLatin1String("v1:")));
    EXPECT_EQ(SenderAccount::load(provider()).password, password);
}

// The desktop's keyring where there is no D-Bus session (a build machine):
// the save falls back to the sealed form at once, without asking the
// keyring. One that was asked would be waited for ten minutes here, and
// written off when it failed; this one is still there to ask once a bus is
// named.
TEST(SenderAccount, WithoutASessionBusThePasswordIsSealedAtOnce) {
    testenv::TestEnv env;
    QTemporaryDir runtime;
    testenv::ScopedEnvironment environment;
    environment.withoutSessionBus(runtime.path());
    sys::DesktopKeyring desktop(10 * 60 * 1000);
    sys::Keyring::install(&desktop);
    EXPECT_TRUE(SenderAccount::save(provider(), "anna", "example.org", "secret"));
    EXPECT_EQ(SenderAccount::load(provider()).password, "secret");
    EXPECT_TRUE(MailSettings::read().sendpassword.startsWith(QLatin1String("v1:")));
    sys::Keyring::install(&env.keyring);
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(runtime.path()) + "/none");
    EXPECT_TRUE(desktop.available()) << "the keyring was asked without a session bus";
}

} // namespace
