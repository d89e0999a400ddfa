#pragma once

#include "platform/office/CellValue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace office {

// Reads the cells of a workbook made by Excel or another program: .xlsx and
// .xlsm (Office Open XML) and .xls (Excel 97-2003, through freexl). What the
// file is, is told by its content, not by its name. Every failure throws
// office::Error with a message for the user: not a workbook, protected by a
// password, damaged.
class WorkbookReader {
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(WorkbookReader&&) noexcept;
    WorkbookReader& operator=(WorkbookReader&&) noexcept;

    static WorkbookReader open(const QString& path);

    // The worksheets in the workbook's order (chart sheets are left out).
    QStringList sheetNames() const;
    int sheetCount() const;
    // The last row and column that hold a cell, of the sheet at `index` (from 0).
    int rowCount(int sheet) const;
    int columnCount(int sheet) const;
    // Rows and columns count from 1; a cell outside the sheet is empty.
    CellValue cell(int sheet, int row, int column) const;

    struct Sheet {
        QString name;
        std::vector<std::vector<CellValue>> rows;
        int columns = 0;
    };

private:
    const Sheet& sheetAt(int index) const;
    std::vector<Sheet> m_sheets;
};

} // namespace office
