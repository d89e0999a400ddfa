/*
 * Turns dates into day serials and back by counting from one fixed day, and passes the text forms
 * on to DateText.
 */
#include "core/DayNumber.h"

#include "core/DateText.h"

namespace core {
namespace {
// 31.12.1899 is therefore day 1, and 01.01.1900 day 2.
const QDate kDayZero(1899, 12, 30);
}

qint64 DayNumber::of(const QDate& date) {
    return kDayZero.daysTo(date);
}

QDate DayNumber::toDate(qint64 day) {
    return kDayZero.addDays(day);
}

QString DayNumber::text(const QDate& date) {
    return date.isValid() ? QString::number(of(date)) : QString();
}

bool DayNumber::keyLess(const QString& a, const QString& b) {
    // Fewer digits means an earlier day: "9999" comes before "10000", although plain text order
    // would put it after.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::optional<QDate> DayNumber::parseStored(const QString& text) {
    const QDate date = core::DateText::fromStored(text);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString DayNumber::display(const QString& stored) {
    const auto date = parseStored(stored);
    return date ? display(*date) : stored;
}

QString DayNumber::display(const QDate& date) {
    return core::DateText::toDisplay(date);
}

QString DayNumber::stored(const QDate& date) {
    return core::DateText::toStored(date);
}

} // namespace core
