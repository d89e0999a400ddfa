/*
 * Turns the double stored in a cell into a day, a time of day or text for display. toText()
 * branches on the cell's type and passes dates through date() and time(), which split one number
 * between them: the whole part is the day, the fraction the time. Both give an invalid result when
 * validDate() refuses the number, and toText() then writes it as a plain number.
 */
#include "platform/office/CellValue.h"

#include <cmath>

namespace office {

namespace {

// Up to 15 significant digits in plain decimal notation.
QString plainNumber(double v) {
    if (v == 0)
        return QStringLiteral("0");
    // The bound keeps the cast within long long, and below it a whole double converts exactly.
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return QString::number(static_cast<long long>(v));
    // d.dddddddddddddde±x: the digits and the exponent.
    const QString e = QString::number(std::fabs(v), 'e', 14);
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(at);
    digits.remove(QLatin1Char('.'));
    int exponent = e.mid(at + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // The exponent places the point: 0.00125 has digits "125" and exponent -3, so two zeros follow
    // "0."; 1234.5 has "12345" and 3, so it splits after four digits; 1.5e20 has "15" and 20, so
    // 19 zeros follow.
    QString out;
    if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return v < 0 ? QLatin1Char('-') + out : out;
}

bool validDate(double number) {
    return std::isfinite(number) && number >= 0 && number <= 2958466;
}

// "dd.mm.yyyy" and "hh:mm:ss", written digit by digit: a sheet of dates
// turns every one of them into text.
void twoDigits(char16_t*& out, int value) {
    *out++ = char16_t(u'0' + value / 10);
    *out++ = char16_t(u'0' + value % 10);
}

QString dayText(const QDate& day) {
    // The string starts uninitialised, so the writes below have to fill exactly its ten
    // characters.
    QString text(10, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    twoDigits(out, day.day());
    *out++ = u'.';
    twoDigits(out, day.month());
    *out++ = u'.';
    twoDigits(out, day.year() / 100);
    twoDigits(out, day.year() % 100);
    return text;
}

QString clockText(const QTime& time) {
    QString text(8, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    twoDigits(out, time.hour());
    *out++ = u':';
    twoDigits(out, time.minute());
    *out++ = u':';
    twoDigits(out, time.second());
    return text;
}

} // namespace

QDate CellValue::date() const {
    if (type != Type::Date || !validDate(number))
        return {};
    const auto days = static_cast<qint64>(std::floor(number));
    // Excel's days 1 to 60 count from 31 December 1899 (it holds a 29 February 1900).
    static const qint64 from1899 = QDate(1899, 12, 30).toJulianDay();
    // Number 1 gives 1 January 1900. Both 60 and 61 give 1 March 1900, because the real calendar
    // has no 29 February in that year.
    return QDate::fromJulianDay(from1899 + days + (days < 61 ? 1 : 0));
}

QTime CellValue::time() const {
    if (type != Type::Date || !validDate(number))
        return {};
    // A fraction just under 1 can round up to 86400000, which is no time of day, so it is capped
    // at the last millisecond.
    const qint64 msecs = std::llround((number - std::floor(number)) * 86400000.0);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::min<qint64>(msecs, 86399999)));
}

QDateTime CellValue::dateTime() const {
    const QDate day = date();
    return day.isValid() ? QDateTime(day, time()) : QDateTime();
}

QString CellValue::toText() const {
    switch (type) {
    case Type::Empty:
        return {};
    case Type::Number:
        return plainNumber(number);
    case Type::Text:
    case Type::Error:
        return text;
    case Type::Boolean:
        return number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Date: {
        const QDate day = date();
        if (!day.isValid())
            return plainNumber(number);
        const QTime clock = time();
        // Below 1 there is no day worth showing: 0.75 becomes "18:00:00".
        if (number < 1)
            return clockText(clock);
        // 45000 becomes "15.03.2023" and 45000.5 becomes "15.03.2023 12:00:00".
        return clock == QTime(0, 0) ? dayText(day) : dayText(day) + QLatin1Char(' ') + clockText(clock);
    }
    }
    return {};
}

} // namespace office
