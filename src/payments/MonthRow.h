#pragma once

#include <QString>

#include <array>

namespace payments {

// One row of the month table as the list holds it: column 0 is the row's own
// text, columns 1 to 15 its sub-items. Other windows (the payment dialog,
// the statements) address the cells by these numbers.
struct MonthRow {
    enum Column {
        Name = 0,      // "Спортсмен"
        PayDate = 1,   // "Дата оплаты"
        Paid = 2,      // "Оплачено"
        Month = 3,     // "Месяц"
        Year = 4,      // "Год"
        Group = 5,     // "Группа"
        Coach = 6,     // "Тренер"
        Note = 7,      // "Примечание"
        GirlKey = 8,   // "GirlKey"
        PayKey = 9,    // "PayKey"
        Base = 10,     // "База"
        Charged = 11,  // "К оплате"
        Debt = 12,     // "Долг (+/-)**"
        Enrolled = 13, // "Зачислен*"
        Expelled = 14, // "Отчислен*"
        Exist = 15,    // "NO" when not active on the payment date
        ColumnCount = 16
    };

    std::array<QString, ColumnCount> cells;
    bool created = false; // the load created the month's PAYMENTS row

    QString& operator[](Column c) { return cells[static_cast<size_t>(c)]; }
    const QString& operator[](Column c) const { return cells[static_cast<size_t>(c)]; }
    bool inactive() const { return cells[Exist] == QLatin1String("NO"); }
};

} // namespace payments
