#pragma once

#include <QString>

namespace orders {

// Trims the space character (U+0020) at both ends and nothing else, as the
// order texts have always been trimmed: line breaks of a several-line subject
// or basis stay.
QString trimSpaces(const QString& text);

} // namespace orders
