#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace diary {

// Numbers the coach types (scores, height, weight) are kept as text with "."
// as the decimal separator. Typing "?", "/" or "," gives ".", and a number
// holds one separator at most.
class DiaryNumber {
public:
    // The key rule of a number box (ui::InputFilter): the character that goes
    // in for `typed` at `position` of `text`, or nothing. Digits and one ".";
    // a key that would make a number the charts cannot draw (one of
    // hundreds of digits) is refused too.
    static std::optional<QChar> key(QChar typed, const QString& text, int position);
    // A stored text as a number: blanks around it ignored, its first "." read
    // as the decimal comma, so "9.5" and "9,5" are both 9.5. Nothing when it
    // is blank, no number (a lone ".", "9.5.1") or none the charts can draw
    // (not finite, or beyond single precision, as 1e308).
    static std::optional<double> value(const QString& text);
    // A number as the charts' info lines show it: a decimal comma, no
    // trailing zeros ("9,5", "18").
    static QString shown(double value);
};

} // namespace diary
