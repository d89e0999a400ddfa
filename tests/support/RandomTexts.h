#pragma once

#include "support/GeneratedSchool.h"

#include <QString>

// Texts of every kind a document's cell meets, put together a few
// characters at a time from a seed: Cyrillic and Latin words of 1 to 60
// letters, blanks and no-break spaces, hyphens and dashes, "/", links with
// and without a scheme, e-mails, Windows paths, times, scores, sums with
// no-break spaces, years and ranges of years, telephone numbers, values
// joined by commas, chess moves, tabs and line ends.
namespace randomtext {

// One of the kinds above.
QString token(school::Random& random);
// Some tokens joined by blanks (now and then a no-break space, or none), up
// to about `most` characters.
QString text(school::Random& random, int most = 240);

} // namespace randomtext
