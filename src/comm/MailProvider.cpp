/*
 * Reads the mail server's host, port and domain from the settings store and builds the Russian
 * texts shown when that server is not set or does not answer. Each read opens the store anew and
 * replaces missing or unusable values, so the caller gets a filled struct. Whether mail can be
 * sent is then a separate question, answered from the host alone.
 */
#include "comm/MailProvider.h"

#include "platform/system/SettingsStore.h"

namespace comm {
namespace {

const QString kSection = QStringLiteral("MailProvider");

QString settingsFile() {
    return sys::SettingsStore().fileName();
}

} // namespace

MailProvider MailProvider::read() {
    const sys::SettingsStore store;
    MailProvider provider;
    // A missing host becomes the placeholder, which configured() turns down; a host that is
    // present but blank trims to empty and is turned down as well.
    provider.MailServerHost =
        store.value(kSection, QStringLiteral("ServerHost"), placeholderHost()).trimmed();
    provider.MailDomain = store.value(kSection, QStringLiteral("Domain"), QStringLiteral("example.org"));
    bool ok = false;
    const int port = store.value(kSection, QStringLiteral("ServerPort"), QStringLiteral("465")).toInt(&ok);
    // Text that is no number, or a number outside 1 to 65535, falls back to 465: "abc", "0" and
    // "70000" all give 465, while "587" is kept.
    provider.port = ok && port > 0 && port < 65536 ? port : 465;
    return provider;
}

bool MailProvider::configured() const {
    // Trimmed again because the fields are public and may have been filled by something other than
    // read().
    const QString host = MailServerHost.trimmed();
    return !host.isEmpty() && host.compare(placeholderHost(), Qt::CaseInsensitive) != 0;
}

QString MailProvider::notConfiguredText() {
    return QStringLiteral(
               "Не настроен почтовый сервер, письма отправлять некуда. Укажите в файле настроек ") +
           settingsFile() +
           QStringLiteral(" в разделе [MailProvider] адрес SMTP-сервера вашего почтового провайдера "
                          "(ServerHost) и почтовый домен адресов отправителя (Domain), а если сервер "
                          "принимает соединения TLS не на порту 465, то и порт (ServerPort).");
}

QString MailProvider::unreachableText(const QString& failed) const {
    return failed + QStringLiteral(": нет соединения с почтовым сервером ") + MailServerHost + u':' +
           QString::number(port) +
           QStringLiteral(". Проверьте подключение к интернету, а также адрес и порт сервера (ServerHost, "
                          "ServerPort в разделе [MailProvider] файла настроек ") +
           settingsFile() +
           QStringLiteral("): программа подключается к серверу только по TLS с начала соединения, "
                          "обычно это порт 465.");
}

} // namespace comm
