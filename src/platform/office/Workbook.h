#pragma once

#include "platform/office/Worksheet.h"

#include <QString>

#include <deque>

namespace office {

// An Excel workbook built in memory and written as .xlsx with libxlsxwriter.
// A new workbook has one sheet, "Лист1", as Excel's Workbooks.Add gives; the
// documents write to it through sheet().
class Workbook {
public:
    Workbook();

    Worksheet& sheet(int index = 0);
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    Worksheet& addSheet(const QString& name);

    // Computes the formulas' values and writes the .xlsx. The file appears
    // whole or not at all; a failure throws office::Error.
    void save(const QString& path);

private:
    std::deque<Worksheet> m_sheets;
};

} // namespace office
