#pragma once

#include "core/OfficeJob.h"
#include "payments/documents/MonthStatement.h"

#include <functional>

namespace office {
class WordDocument;
}

namespace payments {

// The month's statement in Word ("Отчет в Word"): a landscape A4 page with
// the club, the section, the month and the filters, and a table of nine
// columns with one row per row of the month table, its heading repeated on
// every page. No totals, no row numbers.
class WordStatement {
public:
    static constexpr int kColumns = 9;

    // "Оплата за Март 2024 г."
    static QString title(const QString& month, const QString& year);
    // The filter lines: "Группа:\t…", "Тренер:\t…", "База:\t\t…".
    static QStringList filterLines(const MonthStatement& statement);
    static QStringList headings();
    // A data row's nine texts, from the month table's cells.
    static QStringList cells(const MonthRow& row);

    // `progress(max, value)` follows the rows as they are laid out, then as
    // they are filled.
    static void write(office::WordDocument& document, const MonthStatement& statement,
                      const std::function<void(int max, int value)>& progress = {});

    // The job: a statement without rows is refused with its warning.
    static core::OfficeJob::Result run(const MonthStatement& statement);
};

} // namespace payments
