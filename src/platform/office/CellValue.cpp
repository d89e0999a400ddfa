#include "platform/office/CellValue.h"

#include <cmath>

namespace office {

namespace {

// Up to 15 significant digits in plain decimal notation.
QString plainNumber(double v) {
    if (v == 0)
        return QStringLiteral("0");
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

} // namespace

QDateTime CellValue::dateTime() const {
    if (type != Type::Date || !std::isfinite(number) || number < 0 || number > 2958466)
        return {};
    double days = std::floor(number);
    const qint64 msecs = std::llround((number - days) * 86400000.0);
    // Excel's days 1 to 60 count from 31 December 1899 (it holds a 29 February 1900).
    QDate date = days < 61 ? QDate(1899, 12, 31).addDays(static_cast<qint64>(days))
                           : QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    QTime time = QTime(0, 0).addMSecs(static_cast<int>(std::min<qint64>(msecs, 86399999)));
    return QDateTime(date, time);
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
        const QDateTime moment = dateTime();
        if (!moment.isValid())
            return plainNumber(number);
        const QTime time = moment.time();
        const QString clock = QStringLiteral("%1:%2:%3")
                                  .arg(time.hour(), 2, 10, QLatin1Char('0'))
                                  .arg(time.minute(), 2, 10, QLatin1Char('0'))
                                  .arg(time.second(), 2, 10, QLatin1Char('0'));
        if (number < 1)
            return clock;
        const QDate day = moment.date();
        const QString date = QStringLiteral("%1.%2.%3")
                                 .arg(day.day(), 2, 10, QLatin1Char('0'))
                                 .arg(day.month(), 2, 10, QLatin1Char('0'))
                                 .arg(day.year(), 4, 10, QLatin1Char('0'));
        return time == QTime(0, 0) ? date : date + QLatin1Char(' ') + clock;
    }
    }
    return {};
}

} // namespace office
