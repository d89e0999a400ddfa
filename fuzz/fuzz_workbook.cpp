// The cells of an .xlsx workbook the user loads (office::WorkbookReader),
// over any bytes: cells within the sheet's bounds or a refusal naming the
// file, never a crash or a read out of bounds. An .xls goes to the helper
// velkora-xls, whose answer fuzz_xls_answer covers; none is started here.
#include "InputOnDisk.h"
#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzing::inputOnDisk(data, size, "input.xlsx");
    office::WorkbookReader::Options options;
    options.xlsHelper = QStringLiteral("/nonexistent/velkora-xls");
    options.limits.partBytes = 8 << 20;
    options.limits.totalBytes = 16 << 20;
    options.limits.cells = 200000;
    options.limits.milliseconds = 4000;
    try {
        const office::WorkbookReader book = office::WorkbookReader::open(path, options);
        if (book.sheetNames().size() != book.sheetCount())
            std::abort();
        for (int sheet = 0; sheet < book.sheetCount(); ++sheet) {
            const int rows = book.rowCount(sheet);
            const int columns = book.columnCount(sheet);
            if (rows < 0 || rows > office::WorkbookReader::kMaxRows || columns < 0 ||
                columns > office::WorkbookReader::kMaxColumns)
                std::abort();
            for (int row = 1; row <= std::min(rows, 50); ++row)
                for (int column = 1; column <= std::min(columns, 50); ++column)
                    (void)book.cell(sheet, row, column).toText();
        }
    } catch (const office::Error& error) {
        if (!error.message().contains(QStringLiteral("input.xlsx")))
            std::abort();
    }
    return 0;
}
