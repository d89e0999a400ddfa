#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace net {

// One plain e-mail address as the SMTP envelope and the headers carry it.
class MailAddress {
public:
    // ASCII, the domain in its ACE form (an address at "почта.рф" works);
    // nullopt for anything that is not exactly one plain address: a display
    // name, a second address, a line break, a space, a quoted local part,
    // characters outside the dot-atom of RFC 5322. Surrounding blanks are
    // dropped.
    static std::optional<QByteArray> normalized(const QString& address);
};

} // namespace net
