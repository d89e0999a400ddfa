#pragma once

#include "core/OfficeJob.h"
#include "reports/ReportInput.h"
#include "reports/SheetValue.h"

#include <QString>

#include <vector>

namespace db {
class Record;
}
namespace office {
class Worksheet;
}

namespace reports {

// ToExcelMain: one row of card data per athlete (24 columns, A to X), with the
// 19 order columns (Y to AQ) when ShowOrders is 1; a filtered sheet with the
// title row frozen.
class MainDataReport {
public:
    static constexpr int kDataColumns = 24;
    static constexpr int kAllColumns = 43;
    static int columnCount(bool withOrders) { return withOrders ? kAllColumns : kDataColumns; }
    static QStringList titles(bool withOrders);

    // The GIRLS fields the report reads, in the order values() takes them:
    // each column's field, followed by its date field where it has one.
    static QString fieldList(bool withOrders);
    // The values of columns B to the last one, from an athlete's row read
    // with fieldList().
    static std::vector<SheetValue> values(const db::Record& girl, bool withOrders);
    // "first до date" (the grade, the certificate, the insurance): nothing
    // when the first field is NULL or empty, the first field alone when the
    // date is NULL or empty.
    static SheetValue until(const db::Value& first, const db::Value& date);

    static core::OfficeJob::Result run(const ReportInput& input);
};

// The sheet of the main-data report: the titles, the athletes' rows and the
// finishing (widths, wrapped text, row heights, filter and frozen panes).
class MainDataSheet {
public:
    MainDataSheet(office::Worksheet& sheet, bool withOrders);
    void writeTitles();
    // Row `row`: the number in A, `values` from B on. Rows are written from 2
    // on without a gap; finish() frames every cell of them and centres it
    // vertically.
    void writeRow(int row, int number, const std::vector<SheetValue>& values);
    // `listed`: the number of list items, whose rows get their heights fitted.
    void finish(int listed);

private:
    office::Worksheet& m_sheet;
    int m_last;
    int m_lastRow = 1;
};

} // namespace reports
