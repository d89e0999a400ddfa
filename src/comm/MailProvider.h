#pragma once

#include <QString>

namespace comm {

// The one mail provider the program sends through: its SMTP host and port
// and its mail domain, the only domain a sender address may have. Settings
// the program reads and never writes (section "MailProvider" of the settings
// store), so a club can name its own provider without a new build. Out of
// the box the host is a placeholder that names no server.
struct MailProvider {
    QString MailServerHost;
    int port = 465; // SMTP with TLS from the connection's start, the only kind spoken
    QString MailDomain;

    static MailProvider read();
    static QString placeholderHost() { return QStringLiteral("smtp.example.org"); }

    // A host is named, and it is not the placeholder.
    bool configured() const;
    // What the mail windows say instead of trying a letter when the provider
    // is not configured: what to set, and where.
    static QString notConfiguredText();
    // What they say when no connection to the server could be made;
    // `failed` is the start, such as "Не удалось отправить письмо".
    QString unreachableText(const QString& failed) const;
};

} // namespace comm
