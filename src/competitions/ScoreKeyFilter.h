#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace competitions {

// The key rule of the total and score boxes: only digits and one decimal
// point get in. "?", "/" and "," stand for the point (they share keys with it
// on Russian keyboards). The boxes apply it through ui::InputFilter, to typed
// keys and to pasted and dropped text alike.
class ScoreKeyFilter {
public:
    // The character to type for `typed` into a box holding `boxText`, or
    // nothing when the key is dropped. Backspace passes.
    static std::optional<QChar> apply(QChar typed, const QString& boxText);
};

} // namespace competitions
