#pragma once

#include <QDate>
#include <QString>

namespace payments {

// The default payment date of the month table (`pDate`): the chosen day of
// the shown month, of the month before it or of the month after it, cut to
// that month's last day.
class SetPayDate {
public:
    enum Mode { None = -1, CurrentMonth = 0, PreviousMonth = 1, NextMonth = 2 };

    // The day, month and year texts of a computed date, kept between
    // computations: without a mode the previous ones stand.
    struct Parts {
        QString day;
        QString month;
        QString year;
        // "05.03.2024"; empty before the first computation.
        QString text() const;
        QDate date() const;
    };

    // `day` 1 to 31, `monthIndex` the shown month (0 January, -1 none),
    // `year` the shown year.
    static Parts compute(int day, int mode, int monthIndex, int year, const Parts& previous);
};

} // namespace payments
