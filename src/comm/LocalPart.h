#pragma once

#include <QString>

class QKeyEvent;

namespace comm {

// The local part of the sender address, as its box takes it: typed keys are
// limited to what RFC 5322 allows there without quoting (and the dot);
// whatever the text becomes, it is cut at its first "@", so a pasted full
// address keeps its local part.
class LocalPart {
public:
    static bool allowedCharacter(QChar c);
    // Backspace, copy, paste and keys that type nothing (arrows, Delete,
    // Home, Tab, Enter, Escape) pass; a character key passes when its character is allowed;
    // every other key with Ctrl (cut, undo, select all) is dropped.
    static bool acceptsKey(const QKeyEvent& event);
    static QString beforeAt(const QString& text);
};

} // namespace comm
