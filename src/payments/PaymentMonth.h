#pragma once

#include <QString>
#include <QStringList>

namespace payments {

// The calendar months as the payment rows name them: "Январь" (index 0) to
// "Декабрь" (11). Months are ordered by year * 100 + index.
class PaymentMonth {
public:
    static const QStringList& names();
    // Empty outside 0 to 11.
    static QString name(int monthIndex);
    // -1 for a text that names no month.
    static int indexOf(const QString& name);
    // March 2024: 202402.
    static int period(int year, int monthIndex) { return year * 100 + monthIndex; }
};

} // namespace payments
