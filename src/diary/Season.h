#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace diary {

// The diary's school year: "Y1-Y2" (Y2 = Y1 + 1), from 1 September of Y1 to
// 31 May of Y2, and the lists of seasons and years the diary offers. Both
// lists are made once, from the year the program was started in.
class Season {
public:
    static constexpr int kItems = 11;

    // Newest first: "Y-(Y+1)" down to "(Y-10)-(Y-9)" for the current year Y.
    static QStringList seasons(int currentYear);
    // Newest first: Y+1, Y, ... Y-9.
    static QStringList years(int currentYear);
    // The season item chosen at start: 0 (the season that began this
    // September) from September to December, else 1.
    static int preselected(int month);
    // The year item chosen at start: the current year.
    static constexpr int kCurrentYearItem = 1;

    // "01.09." + the first four characters, "31.05." + the last four.
    static QDate periodStart(const QString& season);
    static QDate periodEnd(const QString& season);
};

} // namespace diary
