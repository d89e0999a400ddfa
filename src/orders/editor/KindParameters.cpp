/*
 * Maps an order kind's number to its parameter lists, training base flag and load step; a number
 * outside 0 to 7 matches no branch and keeps the struct's defaults: every list on, no reasons,
 * nothing substituted.
 */
#include "orders/editor/KindParameters.h"

namespace orders {

KindParameters KindParameters::of(int kind) {
    KindParameters p;
    // Sets every list flag and the base together, because they all start as true and one left out
    // would stay on.
    const auto only = [&p](bool groupTo, bool coachTo, bool coachFrom, bool groupFrom, bool grade,
                           bool base) {
        p.lists[GroupTo] = groupTo;
        p.lists[CoachTo] = coachTo;
        p.lists[CoachFrom] = coachFrom;
        p.lists[GroupFrom] = groupFrom;
        p.lists[Grade] = grade;
        p.base = base;
    };
    if (kind == 0 || kind == 1) {
        only(true, true, false, false, false, true);
        p.onLoad = OnLoad::Paragraph;
    } else if (kind == 2) {
        only(true, true, true, true, false, true);
        p.onLoad = OnLoad::Paragraph;
    } else if (kind == 3) {
        only(false, false, true, true, false, false);
        p.reasons = true;
        p.onLoad = OnLoad::ReasonsThenParagraph;
    } else if (kind >= 4 && kind <= 7) {
        only(false, false, false, false, true, false);
        p.onLoad = OnLoad::ParagraphThenBasis;
    }
    return p;
}

} // namespace orders
