#pragma once

#include <QString>

#include <optional>

namespace diary {

// Numbers the coach types (scores, height, weight) are kept as text with "."
// as the decimal separator. Typing "?", "/" or "," gives ".", and a number
// holds one separator at most.
class DiaryNumber {
public:
    // The text as a number box keeps it: "?", "/" and "," become "."; nothing
    // when it holds anything but digits and one separator.
    static std::optional<QString> typed(const QString& text);
    // A stored text as a number: blanks around it ignored, "." the separator;
    // nothing when it is blank or no number (a lone ".").
    static std::optional<double> value(const QString& text);
    // A number as the charts' info lines show it: a decimal comma, no
    // trailing zeros ("9,5", "18").
    static QString shown(double value);
};

} // namespace diary
