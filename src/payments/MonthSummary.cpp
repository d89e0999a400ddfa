/*
 * Makes the status bar texts from the listed rows. Paid amounts are parsed back from the cells'
 * text, added in kopecks and written as a plain number.
 */
#include "payments/MonthSummary.h"

#include "payments/AmountText.h"

namespace payments {

QString MonthSummary::total(qint64 kopecks, const QString& decimalPoint) {
    const qint64 a = kopecks < 0 ? -kopecks : kopecks;
    // The sign is set apart because -50 / 100 is 0: -50 gives "-0.5" with a point.
    QString text = (kopecks < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100);
    const qint64 cents = a % 100;
    if (cents != 0) {
        QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        // Only a last zero goes: 50 kopecks become "5", while 5 kopecks are "05" and stay so. Zero
        // kopecks never get here.
        if (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += decimalPoint + decimals;
    }
    return text;
}

std::array<QString, 6> MonthSummary::panels(const std::vector<MonthRow>& rows, const Shown& shown,
                                            const QString& decimalPoint) {
    int paidRows = 0;
    qint64 paid = 0;
    for (const MonthRow& row : rows) {
        // An athlete counts as paid when the cell has any text, so a written zero counts too. Text
        // that does not parse adds nothing to the total but is still counted.
        if (row[MonthRow::Paid].isEmpty())
            continue;
        ++paidRows;
        paid += AmountText::parse(row[MonthRow::Paid]).value_or(0);
    }
    return {QStringLiteral("Период: ") + shown.month + u' ' + shown.year,
            QStringLiteral("Группа: ") + shown.group,
            QStringLiteral("Тренер: ") + shown.coach,
            QStringLiteral("База: ") + shown.base,
            QStringLiteral("Оплатили: %1 из %2").arg(paidRows).arg(rows.size()),
            QStringLiteral("Всего оплачено за период: ") + total(paid, decimalPoint) +
                QStringLiteral(" руб.")};
}

} // namespace payments
