/*
 * Copies texts into an in-memory table and reads its cells by row and column counted from 1; rows
 * may differ in length.
 */
#include "athletes/TableSheet.h"

namespace athletes {

TableSheet TableSheet::fromTexts(const std::vector<std::vector<QString>>& rows) {
    TableSheet sheet;
    for (const auto& texts : rows) {
        std::vector<Cell> row;
        row.reserve(texts.size());
        for (const QString& t : texts)
            row.push_back({t, std::nullopt});
        sheet.appendRow(std::move(row));
    }
    return sheet;
}

ImportSheet::Cell TableSheet::cell(int row, int column) const {
    // cell(1, 1) reads m_rows[0][0]; row 0 or a column beyond a short row gives an empty cell.
    if (row < 1 || row > rowCount() || column < 1)
        return {};
    const auto& r = m_rows[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(r.size()))
        return {};
    return r[static_cast<size_t>(column - 1)];
}

} // namespace athletes
