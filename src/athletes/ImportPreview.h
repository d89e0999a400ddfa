#pragma once

#include "athletes/ImportMapping.h"
#include "athletes/ImportSheet.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace athletes {

// The rows of a sheet as the import window previews them and the import
// loads them: the mapped fields' trimmed texts, the birth date as
// dd.mm.yyyy, and the mark of a row whose birth date is no date.
class ImportPreview {
public:
    static constexpr int kToTheEnd = 0;

    struct Row {
        int number = 0; // running number, from 1
        std::array<QString, ImportMapping::kFields> texts;
        QDate birthDate;
        bool valid = false;
    };

    std::vector<Row> rows;
    bool allValid = true;

    // Reads sheet rows firstRow to lastRow (kToTheEnd: to the sheet's last row),
    // leaving out rows whose name cell is empty.
    static ImportPreview build(const ImportSheet& sheet, const ImportMapping& mapping, int firstRow,
                               int lastRow);

    // A cell's date: a date value, or a text that reads as one
    // (dd.mm.yyyy, d.m.yy, d/m/yyyy, yyyy-mm-dd).
    static std::optional<QDate> dateOf(const ImportSheet::Cell& cell);

    // The status line under the preview and its colour.
    QString statusText() const;
    QColor statusColor() const;

    static const QColor kGreen;   // RGB(0, 128, 0)
    static const QColor kDarkRed; // RGB(192, 0, 0)
};

} // namespace athletes
