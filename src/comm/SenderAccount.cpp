/*
 * Joins the provider's settings, the stored account and the password's sealing into the steps of
 * the sender settings window. Loading splits the stored address and opens the password; saving
 * puts the address together, seals the password and writes all three values. No state is kept
 * between calls. save() does not repeat the checks of refusal(), so a caller runs those first.
 */
#include "comm/SenderAccount.h"

#include "comm/MailPassword.h"
#include "comm/MailSettings.h"
#include "platform/system/ProtectedData.h"

namespace comm {

SenderAccount::Boxes SenderAccount::load(const MailProvider& provider) {
    const MailSettings stored = MailSettings::read();
    Boxes boxes;
    boxes.domain = provider.MailDomain;
    if (!stored.sendusername.isEmpty()) {
        const qsizetype at = stored.sendusername.indexOf(u'@');
        boxes.local = at < 0 ? stored.sendusername : stored.sendusername.left(at);
    }
    // No stored password and an unreadable one both leave the box empty; only the second sets
    // passwordUnreadable, so that the window can explain why.
    if (!stored.sendpassword.isEmpty()) {
        if (const std::optional<QString> plain = MailPassword::DeCodePSW(stored.sendpassword))
            boxes.password = *plain;
        else
            boxes.passwordUnreadable = true;
    }
    return boxes;
}

// The address is checked first, so with both boxes empty the warning speaks of the address.
// Nothing is trimmed: a single blank passes either check.
std::optional<QString> SenderAccount::refusal(const QString& local, const QString& password) {
    if (local.isEmpty())
        return QStringLiteral("Не указан адрес электронной почты!");
    if (password.isEmpty())
        return QStringLiteral("Не указан пароль от электронной почты!");
    return std::nullopt;
}

bool SenderAccount::save(const MailProvider& provider, const QString& local, const QString& domain,
                         const QString& password) {
    // Sealing comes before any write, so a failure leaves the earlier settings as they were. With
    // a keyring this step already puts the password there, and only the mark goes on to the
    // settings.
    const std::optional<QString> sealed = MailPassword::CodePSW(password);
    if (!sealed)
        return false;
    // The host is written beside the account, yet account() takes host and port from the provider
    // it is given, not from this stored copy.
    MailSettings::write({provider.MailServerHost, address(local, domain), *sealed});
    return true;
}

QString SenderAccount::sealFailure() {
    return QStringLiteral("Не удалось сохранить пароль от электронной почты: нет доступа к файлу ключа ") +
           sys::ProtectedData::keyFilePath() + QStringLiteral(". Настройки почты не сохранены.");
}

QString SenderAccount::passwordLost(bool inSettingsWindow) {
    return QStringLiteral("Сохранённый пароль от электронной почты не удаётся прочитать: ключ, которым он "
                          "защищён, утерян или недоступен. ") +
           (inSettingsWindow
                ? QStringLiteral("Введите пароль заново и сохраните настройки.")
                : QStringLiteral("Введите пароль заново в окне «Настройка почты» (меню «Почта») и "
                                 "сохраните настройки."));
}

// userName goes in unchanged, so the caller passes the full address, as address() builds it.
MailAccount SenderAccount::account(const MailProvider& provider, const QString& userName,
                                   const QString& password) {
    return {provider.MailServerHost, provider.port, userName, password};
}

// The same address is both recipient and sender, so the letter arrives in the box whose password
// is being tried.
MailMessage SenderAccount::testMessage(const QString& address) {
    return {address,
            address,
            QStringLiteral("проверка отправки почты из Velkora"),
            QStringLiteral("Это тестовое письмо сформировано в программе Velkora"),
            {}};
}

QString SenderAccount::testSent(const QString& address) {
    return QStringLiteral("На вашу почту ") + address +
           QStringLiteral(" отправлено тестовое письмо. Проверьте почту.");
}

QString SenderAccount::testFailed() {
    return QStringLiteral("Не удалось отправить письмо! Проверьте адрес электронной почты и пароль.");
}

} // namespace comm
