#pragma once

#include "core/SavedOrderRow.h"

#include <QDate>
#include <QString>

#include <vector>

namespace orders {

// One saved order as an execution reads it, from the editor's controls or
// from the register's selected order and its lines.
struct ExecutionOrder {
    QString key;      // ORDER_SAVEDH_KEY: snapshots, history rows and the athletes' key fields take it
    int kind = 0;     // OrderKind
    QString kindName; // the kind's name, written into the history rows
    QString number;   // the order number as the window holds it
    QDate date;       // the order date
    QString section;  // the current section (SectionKEY)
    std::vector<core::SavedOrderRow> rows; // paragraph and athlete rows in list order
};

} // namespace orders
