/*
 * Converts between month index and Russian name through one list, whose order is the calendar's,
 * so a name's position is its index.
 */
#include "payments/PaymentMonth.h"

namespace payments {

const QStringList& PaymentMonth::names() {
    static const QStringList list = {
        QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
        QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
    return list;
}

// An index outside the list, such as -1, gives an empty string.
QString PaymentMonth::name(int monthIndex) {
    return names().value(monthIndex);
}

// The match is exact and case-sensitive: "март" gives -1.
int PaymentMonth::indexOf(const QString& name) {
    return static_cast<int>(names().indexOf(name));
}

} // namespace payments
