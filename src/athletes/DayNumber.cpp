/*
 * Converts dates between day numbers counted from 30.12.1899, stored text and display text.
 * Reading accepts two notations, while writing produces only the ISO one.
 */
#include "athletes/DayNumber.h"

#include <QRegularExpression>

namespace athletes {
namespace {
const QDate kDayZero(1899, 12, 30);
}

// Day zero itself gives 0, and 01.01.1900 gives 2.
qint64 DayNumber::of(const QDate& date) { return kDayZero.daysTo(date); }

QDate DayNumber::toDate(qint64 day) { return kDayZero.addDays(day); }

QString DayNumber::text(const QDate& date) { return date.isValid() ? QString::number(of(date)) : QString(); }

// Compares day numbers kept as text: the shorter is the smaller, so "9999" comes before "10000",
// which plain text order would reverse. This needs numbers without sign or leading zeros; an empty
// key comes first.
bool DayNumber::keyLess(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::optional<QDate> DayNumber::parseStored(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T].*)?$)"));
    static const QRegularExpression dotted(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s*$)"));
    QDate date;
    if (const auto m = iso.match(text); m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (const auto d = dotted.match(text); d.hasMatch())
        date = QDate(d.captured(3).toInt(), d.captured(2).toInt(), d.captured(1).toInt());
    // The patterns check only the digits' layout: "2024-02-30" matches but is no date, so it is
    // refused here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Text that cannot be read as a date is shown unchanged.
QString DayNumber::display(const QString& stored) {
    const auto date = parseStored(stored);
    return date ? display(*date) : stored;
}

QString DayNumber::display(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString DayNumber::stored(const QDate& date) { return date.toString(Qt::ISODate); }

} // namespace athletes
