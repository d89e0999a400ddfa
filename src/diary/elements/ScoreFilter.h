#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace elements {

// What the element editor's score box takes of each typed character: digits,
// one decimal comma (".", "/" and "?" typed become ",") and Backspace. The box applies
// it through ui::InputFilter, to pasted and dropped text as to keys.
class ScoreFilter {
public:
    // The character to put in the box, or nothing when it is refused.
    static std::optional<QChar> accept(QChar typed, const QString& boxText);
};

} // namespace elements
