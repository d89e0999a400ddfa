#include "comm/LocalPart.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace comm {

bool LocalPart::allowedCharacter(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-./=?^_`{|}~").contains(c);
}

bool LocalPart::acceptsKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace || event.matches(QKeySequence::Copy) ||
        event.matches(QKeySequence::Paste))
        return true;
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    // Keys that type nothing in a line box move the focus or close the window.
    if (text.isEmpty() || (text.size() == 1 && text.at(0).unicode() < 0x20))
        return true;
    return text.size() == 1 && allowedCharacter(text.at(0));
}

QString LocalPart::beforeAt(const QString& text) {
    const qsizetype at = text.indexOf(u'@');
    return at < 0 ? text : text.left(at);
}

} // namespace comm
