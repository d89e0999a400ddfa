#pragma once

#include <QString>

namespace bench {

// Adds one saved enrolment order to a generated data file: `athletes`
// athletes of the section, in paragraphs of up to 100 athletes, one for each
// of the section's groups in turn, made by the order editor's own rules (names
// declined, the paragraph parameters by identity). Returns the order's key.
QString generateSavedOrder(const QString& path, const QString& sectionKey, int athletes);

} // namespace bench
