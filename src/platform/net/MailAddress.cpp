/*
 * Checks an address given as text and turns it into ASCII bytes. normalized splits it at its only
 * @, tests the part before it with dotAtom, and converts the part after it to ACE before hostName
 * tests that. A step that fails ends the work with nullopt.
 */
#include "platform/net/MailAddress.h"

#include <QUrl>

namespace net {
namespace {

bool atomChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool dotAtom(const QByteArray& text) {
    if (text.isEmpty() || text.startsWith('.') || text.endsWith('.') || text.contains(".."))
        return false;
    for (char c : text)
        if (c != '.' && !atomChar(c))
            return false;
    return true;
}

bool hostName(const QByteArray& host) {
    if (host.isEmpty() || host.size() > 253)
        return false;
    // split keeps empty labels, so "a..b" and a trailing dot are refused.
    for (const QByteArray& label : host.split('.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith('-') || label.endsWith('-'))
            return false;
        for (char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
                return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> MailAddress::normalized(const QString& address) {
    const QString text = address.trimmed();
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0 || at != text.lastIndexOf(u'@'))
        return std::nullopt;
    const QString local = text.left(at);
    const QString domain = text.mid(at + 1);
    // Must come before toLatin1, which may put '?' for a character it lacks, and atomChar accepts
    // '?'.
    for (QChar c : local)
        if (c.unicode() > 0x7e)
            return std::nullopt;
    const QByteArray localBytes = local.toLatin1();
    if (localBytes.size() > 64 || !dotAtom(localBytes))
        return std::nullopt;
    for (QChar c : domain)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return std::nullopt;
    // toAce returns an empty array for a domain it cannot convert, which hostName refuses.
    const QByteArray ace = QUrl::toAce(domain);
    if (!hostName(ace))
        return std::nullopt;
    QByteArray result = localBytes + '@' + ace;
    // Needed besides the limits on the parts: 64 + 1 + 253 would be 318.
    if (result.size() > 254)
        return std::nullopt;
    return result;
}

} // namespace net
