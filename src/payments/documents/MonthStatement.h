#pragma once

#include "payments/MonthRow.h"

#include <QString>

#include <vector>

namespace payments {

// The month's statement as plain values: the month table's rows as the user
// sees them (in the list's order, with the texts of its cells) and the texts
// of its month, year and filter lists.
struct MonthStatement {
    QString clubFullName; // frmMain.ClubFullName
    QString sectionName;  // frmMain.SectionNAME
    QString month;        // "Март"
    QString year;         // "2024"
    QString group;        // "Все" when not set
    QString coach;
    QString base;
    std::vector<MonthRow> rows;

    // The warning of a statement without rows.
    static QString emptyTable() { return QStringLiteral("Не заполнен список спортсменов!"); }
};

} // namespace payments
