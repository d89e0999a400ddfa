/*
 * Two stateless checks on text typed or pasted as a sender's name: one judges a single character,
 * the other trims a whole text.
 */
#include "comm/LocalPart.h"

namespace comm {

bool LocalPart::allowedCharacter(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-./=?^_`{|}~").contains(c);
}

QString LocalPart::beforeAt(const QString& text) {
    const qsizetype at = text.indexOf(u'@');
    // Without an "@" the text stays whole; "@club" gives an empty text.
    return at < 0 ? text : text.left(at);
}

} // namespace comm
