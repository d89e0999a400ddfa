#pragma once

#include <QString>

namespace refbooks {

// Turns the straight double quotes of a typed name into « and » (or into
// apostrophes when there are seven or more) and control characters into
// spaces. The result has exactly the length of the text: characters are only
// overwritten in place. The caller trims the text before and, where it wants
// to, after the rule.
QString NormalizeQuotes(const QString& text);

} // namespace refbooks
