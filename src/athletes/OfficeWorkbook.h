#pragma once

#include "athletes/ImportWorkbook.h"
#include "platform/office/WorkbookReader.h"

#include <memory>
#include <vector>

namespace athletes {

// A workbook for the import read from an .xlsx, .xlsm or .xls file: a date
// value reads as a date, every other cell as its text.
class OfficeWorkbook : public ImportWorkbook {
public:
    // Keeps the columns the mapping can choose (A to Z). Throws office::Error
    // (a sentence for the user that names the file) when the file is no
    // workbook that can be read, is beyond the reader's limits or needs more
    // memory than there is.
    static std::unique_ptr<ImportWorkbook> open(const QString& path);

    QStringList sheetNames() const override { return m_reader.sheetNames(); }
    const ImportSheet& sheet(int index) const override { return *m_sheets.at(static_cast<size_t>(index)); }

private:
    class Sheet : public ImportSheet {
    public:
        Sheet(const office::WorkbookReader& reader, int index) : m_reader(reader), m_index(index) {}
        int rowCount() const override { return m_reader.rowCount(m_index); }
        Cell cell(int row, int column) const override;

    private:
        const office::WorkbookReader& m_reader;
        int m_index;
    };

    explicit OfficeWorkbook(office::WorkbookReader reader);
    office::WorkbookReader m_reader;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

} // namespace athletes
