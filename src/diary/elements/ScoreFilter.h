#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace elements {

// What the element editor's score box takes of each typed character: digits,
// one decimal comma (".", "/" and "?" typed become ",") and Backspace.
class ScoreFilter {
public:
    static constexpr char16_t kBackspace = 8;

    // The character to put in the box, or nothing when it is refused.
    static std::optional<QChar> accept(QChar typed, const QString& boxText);
    // A pasted text run through the same rule, character by character.
    static QString acceptText(const QString& pasted, const QString& boxText);
};

} // namespace elements
