/*
 * Turns the editor's current settings into paragraph and athlete rows by filling numbered columns.
 * A paragraph stores its chosen lists as identities, while an athlete row stores mostly their
 * texts, so the same column number means different things in the two.
 */
#include "orders/editor/OrderRows.h"

#include "core/DateText.h"
#include "orders/TrimSpaces.h"
#include "orders/editor/Declension.h"

namespace orders {

QString OrderRows::dateText(const QDate& date) {
    return core::DateText::toDisplay(date);
}

core::SavedOrderRow OrderRows::paragraph(const Settings& s) {
    core::SavedOrderRow row;
    row.text = s.paragraphText;
    // A bare mark for now; OrderList::add replaces it with "T." and the paragraph's number.
    row.column(1) = QStringLiteral("T");
    row.column(2) = QString::number(s.kind);
    // Trimming serves only the test for blanks; a number with other characters is stored as typed.
    row.column(3) = trimSpaces(s.number).isEmpty() ? QStringLiteral("б/н") : s.number;
    row.column(4) = dateText(s.orderDate);
    for (int k = 0; k < 5; ++k) {
        const Settings::Choice& c = s.lists[k];
        // The column follows the list's number: GroupTo (0) goes to 5 and Grade (4) to 9.
        if (s.uses.uses(static_cast<KindParameters::List>(k)) && c.id)
            row.column(5 + k) = QString::number(*c.id);
    }
    row.column(10) = dateText(s.effectiveDate);
    return row;
}

core::SavedOrderRow OrderRows::athlete(const Athlete& a, const Settings& s) {
    using L = KindParameters::List;
    // Requires an identity as well as a used list, which is what allows the grade's id to be
    // dereferenced below.
    const auto used = [&s](L list) { return s.uses.uses(list) && s.lists[list].id.has_value(); };
    core::SavedOrderRow row;
    row.text = Declension::decline(a.name, s.kind);
    row.column(2) = a.key;
    row.column(3) = a.year;
    row.column(4) = a.birth;
    row.column(5) = a.group;
    row.column(6) = a.coach;
    row.column(7) = a.grade;
    // The training stage follows the to group, whatever the kind.
    row.column(8) = s.stage;
    if (used(L::GroupFrom))
        row.column(9) = s.lists[L::GroupFrom].text;
    if (used(L::GroupTo))
        row.column(10) = s.lists[L::GroupTo].text;
    if (used(L::CoachFrom))
        row.column(11) = s.coachFromName;
    if (used(L::CoachTo))
        row.column(12) = s.coachToName;
    row.column(13) = dateText(s.effectiveDate);
    if (used(L::Grade)) {
        row.column(14) = s.lists[L::Grade].text;
        row.column(15) = QString::number(*s.lists[L::Grade].id);
    }
    row.column(16) = s.signPosition;
    row.column(17) = s.signName;
    if (s.uses.base)
        row.column(18) = s.base;
    return row;
}

} // namespace orders
