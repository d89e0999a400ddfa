/*
 * Derives the season and year lists, the default season and the period limits from plain year and
 * month numbers.
 */
#include "diary/Season.h"

namespace diary {

QStringList Season::seasons(int currentYear) {
    QStringList out;
    const int y1 = currentYear + 1;
    for (int n = y1; n > y1 - kItems; --n)
        out << QStringLiteral("%1-%2").arg(n - 1).arg(n);
    return out;
}

QStringList Season::years(int currentYear) {
    QStringList out;
    const int y1 = currentYear + 1;
    for (int n = y1; n > y1 - kItems; --n)
        out << QString::number(n);
    return out;
}

int Season::preselected(int month) {
    // In March 2025 item 0 is "2025-2026", not yet begun, so item 1, "2024-2025", is chosen.
    return month >= 9 ? 0 : 1;
}

QDate Season::periodStart(const QString& season) {
    return QDate(season.left(4).toInt(), 9, 1);
}

QDate Season::periodEnd(const QString& season) {
    return QDate(season.right(4).toInt(), 5, 31);
}

} // namespace diary
