/*
 * Adapts the office reader to the sheet interface the import reads. open has the reader load the
 * file, the constructor wraps each sheet index in a Sheet, and a Sheet asks the shared reader for
 * a cell on request.
 */
#include "athletes/OfficeWorkbook.h"

#include "athletes/ImportMapping.h"
#include "platform/office/OfficeError.h"

#include <new>

namespace athletes {

// Sheets keep a reference to m_reader, the member, since the parameter has been moved from.
OfficeWorkbook::OfficeWorkbook(office::WorkbookReader reader) : m_reader(std::move(reader)) {
    for (int i = 0; i < m_reader.sheetCount(); ++i)
        m_sheets.push_back(std::make_unique<Sheet>(m_reader, i));
}

std::unique_ptr<ImportWorkbook> OfficeWorkbook::open(const QString& path) {
    // The mapping chooses among columns A to Z: only those are kept.
    office::WorkbookReader::Options options;
    options.lastColumn = ImportMapping::kColumns;
    try {
        return std::unique_ptr<ImportWorkbook>(
            new OfficeWorkbook(office::WorkbookReader::open(path, options)));
    } catch (const std::bad_alloc&) {
        throw office::Error(office::WorkbookReader::outOfMemory(path));
    }
}

ImportSheet::Cell OfficeWorkbook::Sheet::cell(int row, int column) const {
    const office::CellValue v = m_reader.cell(m_index, row, column);
    if (v.isEmpty())
        return {};
    // A date QDate cannot represent keeps its text but carries no date.
    if (v.isDate()) {
        const QDate date = v.date();
        return {v.toText(), date.isValid() ? std::optional<QDate>(date) : std::nullopt};
    }
    return {v.toText(), std::nullopt};
}

} // namespace athletes
