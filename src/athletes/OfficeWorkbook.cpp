#include "athletes/OfficeWorkbook.h"

namespace athletes {

OfficeWorkbook::OfficeWorkbook(office::WorkbookReader reader) : m_reader(std::move(reader)) {
    for (int i = 0; i < m_reader.sheetCount(); ++i)
        m_sheets.push_back(std::make_unique<Sheet>(m_reader, i));
}

std::unique_ptr<ImportWorkbook> OfficeWorkbook::open(const QString& path) {
    return std::unique_ptr<ImportWorkbook>(new OfficeWorkbook(office::WorkbookReader::open(path)));
}

ImportSheet::Cell OfficeWorkbook::Sheet::cell(int row, int column) const {
    const office::CellValue v = m_reader.cell(m_index, row, column);
    if (v.isEmpty())
        return {};
    if (v.isDate()) {
        const QDate date = v.dateTime().date();
        return {v.toText(), date.isValid() ? std::optional<QDate>(date) : std::nullopt};
    }
    return {v.toText(), std::nullopt};
}

} // namespace athletes
