#pragma once

#include <QString>

namespace comm {

// The one mail provider the program sends through: its SMTP host and port
// and its mail domain, the only domain a sender address may have. Settings
// the program reads and never writes (section "MailProvider" of the settings
// store), so a club can name its own provider without a new build.
struct MailProvider {
    QString MailServerHost;
    int port = 465; // SMTP with TLS from the connection's start
    QString MailDomain;

    static MailProvider read();
};

} // namespace comm
