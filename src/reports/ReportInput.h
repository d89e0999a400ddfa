#pragma once

#include "reports/ReportScope.h"

#include <QString>

#include <vector>

struct MainState;
namespace db {
class Database;
}

namespace reports {

// What a report takes from the main window when it starts: the data file, the
// shared variables (OnlySel, ShowOrders, the club's and the section's names),
// the athlete list as it is shown, the card's name box and the toolbar's
// order-type position. The shell fills it; tests fill it by hand.
struct ReportInput {
    const db::Database& database;
    MainState& state;
    std::vector<ListItem> list;
    QString cardName;  // Text1(0)
    int orderKind = 0; // Combo8's position: 0 "Все приказы", p the order kind p - 1

    ReportScope scope() const;
};

} // namespace reports
