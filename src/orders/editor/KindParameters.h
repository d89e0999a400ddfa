#pragma once

namespace orders {

// Which paragraph parameters an order kind uses, and what the editor fills
// in when the kind's template is loaded. The effective date is used by every
// kind.
struct KindParameters {
    // The parameter lists by the editor's numbering: 0 to group, 1 coach to,
    // 2 coach from, 3 from group, 4 grade.
    enum List { GroupTo = 0, CoachTo = 1, CoachFrom = 2, GroupFrom = 3, Grade = 4 };
    // What is substituted right after the template is loaded.
    enum class OnLoad {
        Paragraph,            // kinds 0 to 2
        ReasonsThenParagraph, // kind 3: basis, reasons, then paragraph
        ParagraphThenBasis,   // kinds 4 to 7
        Nothing,              // kinds of the user's own
    };

    bool lists[5] = {true, true, true, true, true};
    bool base = true;
    bool reasons = false; // the basis is chosen from the expulsion reasons
    OnLoad onLoad = OnLoad::Nothing;

    bool uses(List list) const { return lists[list]; }

    static KindParameters of(int kind);
};

} // namespace orders
