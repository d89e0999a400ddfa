#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace athletes {

// The items of the filter window's lists and what a choice of positions
// means as criteria.
struct FilterLists {
    static const QString kAll;      // "Все"
    static const QString kUnfilled; // "[НЕ ЗАПОЛНЕНО]"
    static const QString kNoGrade;  // "б/р"

    // Combo1(0) to Combo1(8) and Combo2, in the window's order.
    std::array<QStringList, 9> items;
    QStringList horizon;

    // Groups and coaches of the section and all bases in name order (hidden
    // ones included, empty names left out), grades in ladder order, the 24
    // birth years before the last two, the status, document and search lists,
    // and the seven expiry horizons from today.
    static FilterLists load(const db::Database& database, const QString& sectionKey, const QDate& today);
};

} // namespace athletes
