/*
 * Composes a large enrolment order through the order editor's classes and saves it. Groups,
 * coaches and athletes are read first; then each paragraph gets its own settings, from which both
 * its title and its athlete rows are made, and joins the order list. The list's rows are finally
 * saved with a header that repeats the kind, number and date used in the settings.
 */
#include "support/SavedOrderGenerator.h"

#include "core/DataFile.h"
#include "orders/editor/EditorAthletes.h"
#include "orders/editor/EditorBooks.h"
#include "orders/editor/OrderList.h"
#include "orders/editor/OrderRows.h"
#include "orders/editor/SavedOrders.h"

#include <stdexcept>

namespace bench {

QString generateSavedOrder(const QString& path, const QString& sectionKey, int athletes) {
    const db::Database database = core::openDataFile(path);
    const orders::EditorBooks books(database, sectionKey);
    const auto groups = books.groups();
    const auto coaches = books.coaches();
    const auto listed = orders::EditorAthletes::list(database, sectionKey, false, books.gradeShortNames());
    // The loop below divides by the sizes of the groups and coaches and indexes the athletes up to
    // the number asked for, so this check has to come before it.
    if (groups.empty() || coaches.empty() || static_cast<int>(listed.size()) < athletes)
        throw std::runtime_error("the generated section is too small for the saved order");

    using L = orders::KindParameters;
    orders::OrderList list;
    constexpr int kPerParagraph = 100;
    // For 250 athletes the paragraphs start at 0, 100 and 200, and the last one holds 50.
    for (int first = 0, p = 0; first < athletes; first += kPerParagraph, ++p) {
        // Groups and coaches wrap round separately: with 3 groups and 2 coaches, the fourth
        // paragraph (p = 3) takes the first group and the second coach.
        const auto& group = groups[static_cast<size_t>(p) % groups.size()];
        const auto& coach = coaches[static_cast<size_t>(p) % coaches.size()];
        orders::OrderRows::Settings s;
        s.kind = 0;
        s.number = QStringLiteral("15-к");
        s.orderDate = QDate(2024, 9, 2);
        s.effectiveDate = QDate(2024, 9, 2);
        s.paragraphText =
            QStringLiteral("Зачислить в школу с 02.09.2024 в %1 к тренеру %2 следующих спортсменов:")
                .arg(group.toForm, coach.toForm);
        // The parameter set must be that of the kind set above, 0 in both places.
        s.uses = L::of(0);
        s.lists[L::GroupTo] = {group.id, group.name};
        // The coach is listed under the form used in the paragraph's sentence, while the plain
        // name is kept separately in coachToName; the group is listed under its plain name.
        s.lists[L::CoachTo] = {coach.id, coach.toForm};
        s.stage = group.stage;
        s.coachToName = coach.name;
        s.signPosition = QStringLiteral("Директор");
        orders::OrderList::Rows rows;
        // The upper bound keeps the last paragraph from running past the athletes asked for.
        for (int i = first; i < std::min(first + kPerParagraph, athletes); ++i) {
            const auto& a = listed[static_cast<size_t>(i)];
            rows.push_back(
                orders::OrderRows::athlete({a.name, a.key, a.year, a.birth, a.group, a.coach, a.grade}, s));
        }
        // Added only after its rows are complete, so paragraphs enter the list in order.
        list.add(orders::OrderRows::paragraph(s), rows);
    }
    orders::SavedOrderHeader header;
    header.number = QStringLiteral("15-к");
    header.date = QDate(2024, 9, 2);
    header.kind = 0;
    header.kindName = QStringLiteral("Зачисление в школу");
    header.subject = QStringLiteral("О зачислении в школу");
    header.basis = QStringLiteral("Заявления родителей (законных представителей)");
    header.signPosition = QStringLiteral("Директор");
    return orders::SavedOrders(database).saveNew(header, list.rows(), sectionKey).key;
}

} // namespace bench
