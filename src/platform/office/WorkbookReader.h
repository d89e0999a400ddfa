#pragma once

#include "platform/office/CellValue.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace office {

struct WorkbookContent;

// Reads the cells of a workbook made by Excel or another program: .xlsx and
// .xlsm (Office Open XML) and .xls (Excel 97-2003, through freexl in the
// helper process velkora-xls, see XlsProcess). What the file is, is told by
// its content, not by its name. Every failure throws office::Error with a
// message for the user that names the file: not a workbook, protected by a
// password, damaged, beyond the limits below, out of memory.
//
// Only cells that hold a value are kept, so memory follows the cells, not the
// sheet's extent; a row or column number beyond the format's sheet is refused.
class WorkbookReader {
public:
    static constexpr int kMaxRows = 1048576;  // an .xlsx sheet (an .xls one: 65,536)
    static constexpr int kMaxColumns = 16384; // XFD (an .xls sheet: 256, IV)

    // What reading one file may cost at most. Workbooks come from outside, and
    // a few kilobytes of zip can ask for gigabytes of XML or of cells.
    struct Limits {
        qint64 partBytes = 256LL << 20;     // one part of the file (a sheet, the texts) unpacked
        qint64 totalBytes = 512LL << 20;    // all parts read, unpacked; an .xls: the helper's output
        qint64 cells = 4'000'000;           // cells kept, of all sheets
        qint64 texts = 1'000'000;           // texts kept (shared strings and the others)
        qint64 textCharacters = 32'000'000; // their characters
        int milliseconds = 20'000;          // the whole reading
    };
    struct Options {
        // Only cells of columns 1 to lastColumn are kept.
        int lastColumn = kMaxColumns;
        Limits limits;
        // The .xls helper; empty: velkora-xls beside the running program.
        QString xlsHelper;
    };

    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(WorkbookReader&&) noexcept;
    WorkbookReader& operator=(WorkbookReader&&) noexcept;

    static WorkbookReader open(const QString& path);
    static WorkbookReader open(const QString& path, const Options& options);

    // The worksheets in the workbook's order (chart sheets are left out).
    QStringList sheetNames() const;
    int sheetCount() const;
    // The last row and column that hold a kept cell, of the sheet at `index` (from 0).
    int rowCount(int sheet) const;
    int columnCount(int sheet) const;
    // Rows and columns count from 1; a cell outside the sheet is empty.
    CellValue cell(int sheet, int row, int column) const;

    // "Не хватает памяти, чтобы прочитать книгу Excel «…»": for callers that
    // build more from a workbook and run out of memory there.
    static QString outOfMemory(const QString& path);

private:
    std::unique_ptr<WorkbookContent> m_content;
};

} // namespace office
