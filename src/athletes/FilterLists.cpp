/*
 * Fills the filter window's nine lists and its expiry horizons from the reference books, fixed
 * texts and the given day. Position 0 of each of the nine lists is the entry that sets no
 * restriction, so the order of the entries carries meaning.
 */
#include "athletes/FilterLists.h"

#include "athletes/AthleteListQuery.h"
#include "athletes/ReferenceLists.h"
#include "core/ExpiryHorizon.h"

namespace athletes {

const QString FilterLists::kAll = QStringLiteral("Все");
const QString FilterLists::kUnfilled = QStringLiteral("[НЕ ЗАПОЛНЕНО]");
const QString FilterLists::kNoGrade = QStringLiteral("б/р");

FilterLists FilterLists::load(const db::Database& database, const QString& sectionKey, const QDate& today) {
    FilterLists l;
    // The filter offers the same names as the card's lists, plus "all" and "unfilled".
    l.items[0] = QStringList{kAll} + ReferenceLists::groups(database, sectionKey) + QStringList{kUnfilled};
    l.items[1] = QStringList{kAll} + ReferenceLists::coaches(database, sectionKey) + QStringList{kUnfilled};
    l.items[2] = QStringList{kAll} + ReferenceLists::basesByName(database) + QStringList{kUnfilled};
    // The no-grade entry takes position 1, so the grades from the reference book start at position
    // 2.
    l.items[3] = QStringList{kAll, kNoGrade} + ReferenceLists::grades(database);
    l.items[4] = QStringList{kAll};
    // For a day in 2025 this runs from 2023 down to 2000, newest first.
    for (int y = today.year() - 2; y >= today.year() - 25; --y)
        l.items[4] << QString::number(y);
    l.items[5] = {kAll, QStringLiteral("Действующие"), QStringLiteral("Не действующие")};
    l.items[6] = {kAll, QStringLiteral("Справка есть (заполнено)"),
                  QStringLiteral("Справки нет (не заполнено)")};
    l.items[7] = {kAll, QStringLiteral("Страховка есть (заполнено)"),
                  QStringLiteral("Страховки нет (не заполнено)")};
    // The entry in front moves the captions up by one, in line with searchField, where 0 means no
    // search.
    l.items[8] = QStringList{QStringLiteral("Не искать")} + AthleteListQuery::searchFieldCaptions();

    l.horizon = core::ExpiryHorizon::items(today);
    return l;
}

} // namespace athletes
