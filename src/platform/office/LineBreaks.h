#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace office {

// Where the office program may end a line in a paragraph, as LibreOffice
// breaks lines in Writer and in Calc: Unicode's line breaking as ICU finds
// it, which LibreOffice's own builds on, and the places it is seen to break
// otherwise (a line-break finder of LibreOffice's answers the same through
// UNO): after a hyphen before a digit ("2008-|2009", "345-|67-|89"), after
// each "\" of a path, not between "C:" and its "\", after a blank before
// "/" or "(", not before a no-break space after a dash or a tab. A line that
// would end after a "/" LibreOffice ends after the nearest blank within 66
// characters before it instead (see TextPiece::instead), so that a link or a
// path after a word breaks only where it must.
//
// The answer holds for one paragraph: a line break ends it and the next
// begins afresh. A tab is a place to break after, as a blank is.
class LineBreaks {
public:
    // For each position i of `paragraph` (0 < i < size), whether a line may
    // end before paragraph[i]. Entry 0 is always false.
    static std::vector<bool> of(QStringView paragraph);
    // Those of them where a full line ends: a line that would end after a
    // "/" ends after the nearest blank within 66 characters before it, so
    // that such a "/" ends a line only where the character after it is the
    // first that does not fit.
    static std::vector<bool> used(QStringView paragraph);
    // How far back from a "/" LibreOffice looks for a blank to end the line at.
    static constexpr qsizetype kSlashReach = 66;

};

} // namespace office
