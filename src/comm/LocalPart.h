#pragma once

#include <QString>

namespace comm {

// The local part of the sender address, as its box takes it: typed
// characters are limited to what RFC 5322 allows there without quoting (and
// the dot); whatever the text becomes, it is cut at its first "@", so a
// pasted full address keeps its local part.
class LocalPart {
public:
    static bool allowedCharacter(QChar c);
    static QString beforeAt(const QString& text);
};

} // namespace comm
