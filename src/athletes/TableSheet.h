#pragma once

#include "athletes/ImportSheet.h"

#include <vector>

namespace athletes {

// A sheet held in memory, row by row.
class TableSheet : public ImportSheet {
public:
    TableSheet() = default;
    explicit TableSheet(std::vector<std::vector<Cell>> rows) : m_rows(std::move(rows)) {}
    // Every cell given as text.
    static TableSheet fromTexts(const std::vector<std::vector<QString>>& rows);

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    Cell cell(int row, int column) const override;
    void appendRow(std::vector<Cell> row) { m_rows.push_back(std::move(row)); }

private:
    std::vector<std::vector<Cell>> m_rows;
};

} // namespace athletes
