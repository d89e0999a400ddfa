#pragma once

#include <QString>

#include <array>
#include <optional>

namespace competitions {

// The total of a participation: the sum of its four scores, computed exactly
// in decimal ("9.5" + "8.75" + "10" is "28.25", never "28.249999"). Scores
// are text as typed, "." or "," as the separator.
class ScoreSum {
public:
    // The total as text with "." as the separator, without trailing zeros
    // and without a separator when whole; "0" when every box is blank.
    // Nothing when a non-blank score is not a number.
    static std::optional<QString> total(const std::array<QString, 4>& scores);

    // A score in units of 10^-9; nothing when the text is not a number of at
    // most nine digits on either side of the separator.
    static std::optional<long long> parse(const QString& text);
    static QString format(long long nanos);
};

} // namespace competitions
