/*
 * Computes the width left for the journal's name column.
 */
#include "attendance/JournalLayout.h"

#include <cmath>

namespace attendance {

int JournalLayout::nameColumn(double gridWidthTwips, int days, bool totalsRowVisible) {
    // For 30 days this takes off 35 or 36 columns, 10500 or 10800 twips.
    const int extra = totalsRowVisible ? 5 : 6;
    const int w = static_cast<int>(std::nearbyint(gridWidthTwips - (days + extra) * double(kDayWidthTwips)));
    return w < kMinNameTwips ? kMinNameTwips : w;
}

} // namespace attendance
