#pragma once

#include <QString>
#include <QStringList>

namespace comm {

// The account a message goes out through: the provider's host and port, the
// full sender address as user name, the password in plain text.
struct MailAccount {
    QString server;
    int port = 465;
    QString userName;
    QString password;
};

// One message to one recipient. Addresses are plain addresses, without a
// display name; empty attachment paths are passed over.
struct MailMessage {
    QString recipient;
    QString sender;
    QString subject;
    QString text;
    QStringList attachments; // in the order they are attached
};

} // namespace comm
