/*
 * Converts dates between QDate, the stored ISO text and the shown day-first text. Reading checks
 * the length and separators first, then the digits, then lets QDate judge the calendar; a failure
 * at any step comes out as an invalid QDate. Writing pads with zeros to the same fixed positions
 * that reading expects.
 */
#include "core/DateText.h"

namespace core {
namespace {

// Both forms are fixed-width digits, so they are parsed by hand: QDate's own
// parsing would accept "1.2.2024" and other shapes that no writer produces.
bool digits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // An empty part counts as no number.
    return !s.isEmpty();
}

QDate build(QStringView year, QStringView month, QStringView day) {
    if (!digits(year) || !digits(month) || !digits(day))
        return {};
    // QDate rejects impossible days: "2024-02-30" passes the digit checks but gives an invalid
    // date.
    return QDate(year.toInt(), month.toInt(), day.toInt());
}

QDate parseIso(QStringView s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    return build(s.mid(0, 4), s.mid(5, 2), s.mid(8, 2));
}

QDate parseDisplay(QStringView s) {
    if (s.size() != 10 || s[2] != u'.' || s[5] != u'.')
        return {};
    return build(s.mid(6, 4), s.mid(3, 2), s.mid(0, 2));
}

} // namespace

QString DateText::toStored(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

db::Value DateText::storedValue(const QDate& date) {
    if (!date.isValid())
        return {};
    return db::Value(toStored(date));
}

QDate DateText::fromStored(const QString& text) {
    const QStringView s = QStringView(text).trimmed();
    const QDate iso = parseIso(s);
    // The separators stand at different positions, so no text fits both forms: "05.03.2024" fails
    // parseIso and is read here as 5 March.
    return iso.isValid() ? iso : parseDisplay(s);
}

QString DateText::toDisplay(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate DateText::fromDisplay(const QString& text) {
    return parseDisplay(QStringView(text).trimmed());
}

} // namespace core
