#pragma once

#include "athletes/ImportSheet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace athletes {

// A workbook chosen for the import: its worksheets by position and name.
class ImportWorkbook {
public:
    virtual ~ImportWorkbook() = default;
    virtual QStringList sheetNames() const = 0;
    virtual const ImportSheet& sheet(int index) const = 0;
};

// Opens a workbook; a file that cannot be read throws an exception whose
// what() is a sentence for the user (UTF-8).
using WorkbookOpener = std::function<std::unique_ptr<ImportWorkbook>(const QString& path)>;

} // namespace athletes
