/*
 * Turns database values into text and dates for the competition documents, testing for NULL first
 * and falling back to the stored text where no valid date can be read from it.
 */
#include "competitions/documents/StoredText.h"

#include "core/DateText.h"

namespace competitions {

QString StoredText::date(const db::Value& value) {
    if (value.isNull())
        return {};
    const QDate d = core::DateText::fromStored(value);
    return d.isValid() ? core::DateText::toDisplay(d) : value.toString();
}

QDate StoredText::dateValue(const db::Value& value) {
    if (value.isNull())
        return {};
    return core::DateText::fromStored(value);
}

QString StoredText::year(const db::Value& birthDate) {
    if (birthDate.isNull())
        return {};
    const QDate d = core::DateText::fromStored(birthDate);
    // Padded to four digits, so the year 987 gives "0987", as long as the fallback's four
    // characters.
    if (d.isValid())
        return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    return birthDate.toString().right(4);
}

QString StoredText::missingCompetition() {
    return QStringLiteral("Нет текущей записи: соревнование не найдено в базе.");
}

} // namespace competitions
