#pragma once

#include "core/OfficeJob.h"
#include "reports/AthleteBlocks.h"
#include "reports/ReportInput.h"

#include <QStringList>

namespace reports {

// ToExcelOrder: the athletes' executed orders, one folded block per athlete.
// The toolbar's order-type position chooses the orders (0: all; p: the kind
// p - 1) and the columns after the four common ones.
class OrdersReport {
public:
    // The ORDERS fields of columns 5 onward for the position.
    static QStringList extraFields(int position);
    static BlockLayout layout(int position);
    // The athlete's orders of the position's kind, by order date.
    static std::vector<std::vector<SheetValue>> orders(const db::Database& database, const QString& girlKey,
                                                       int position);
    static core::OfficeJob::Result run(const ReportInput& input);
};

} // namespace reports
