#pragma once

#include "core/OfficeJob.h"
#include "diary/DatedTable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace diary {

// A whole dated diary in Excel: the athlete, the section and the diary's
// title merged across the table, a grey header row, and one numbered row per
// entry of the grid, in the grid's order, texts as the grid shows them.
struct EntrySheetValues {
    QString athlete;
    QString section;
    std::vector<QStringList> rows; // date and texts of each grid row
};

class EntrySheet {
public:
    static constexpr int kFirstRow = 5;
    // "№", "Дата" and the text headers.
    static QStringList headers(const DatedTable& table);
    static void write(office::Workbook& book, const DatedTable& table, const EntrySheetValues& values,
                      const std::function<void(int)>& progress = {});
    // The wait box counts the rows; nothing happens without an athlete.
    static core::OfficeJob::Result run(const DatedTable& table, const EntrySheetValues& values,
                                       const std::function<bool()>& hasAthletes);
};

} // namespace diary
