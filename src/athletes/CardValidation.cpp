/*
 * Checks a card's edits before they are written and returns the first message found, so an empty
 * text means that all checks passed. Text lengths come first, then the birth, grade, certificate
 * and insurance dates; each date check runs only while no fault has been found.
 */
#include "athletes/CardValidation.h"

#include "athletes/GradeValidity.h"
#include "core/DateText.h"

namespace athletes {

// A limit of 0 or less means no limit. With a limit of 50, 50 characters pass and 51 are refused.
QString CardValidation::checkText(const QString& caption, const QString& text, int maxLength) {
    if (maxLength <= 0 || text.size() <= maxLength)
        return {};
    return QStringLiteral("Текст в поле \"%1\" слишком длинный: %2 знаков, допускается не более %3.\n"
                          "Сократите текст. Данные не сохранены.")
        .arg(caption)
        .arg(text.size())
        .arg(maxLength);
}

// Both bounds are allowed dates themselves. Validity is tested first, so the range message is
// given only for a real date.
QString CardValidation::checkDate(const QString& caption, const QDate& date, const QDate& earliest,
                                  const QDate& latest) {
    if (!date.isValid())
        return QStringLiteral("В поле \"%1\" указана неверная дата. Данные не сохранены.").arg(caption);
    if (date < earliest || date > latest)
        return QStringLiteral("Дата в поле \"%1\" должна быть в пределах от %2 до %3. Данные не сохранены.")
            .arg(caption, core::DateText::toDisplay(earliest), core::DateText::toDisplay(latest));
    return {};
}

QString CardValidation::check(const AthleteCard::Edits& edits) {
    for (const AthleteCard::TextField& f : AthleteCard::textFields()) {
        const QString fault = checkText(f.caption, edits.texts.value(f.field), f.maxLength);
        if (!fault.isEmpty())
            return fault;
    }
    // A date without a value is not written, so there is nothing to check.
    QString fault;
    if (edits.dob)
        fault = checkDate(QStringLiteral("Дата рождения"), *edits.dob);
    // The upper bound is GradeValidity::noLimit() here, not the default latest date.
    if (fault.isEmpty() && edits.gradeDate)
        fault = checkDate(QStringLiteral("Разряд, срок до"), *edits.gradeDate, earliestDate(),
                          GradeValidity::noLimit());
    // The date counts only together with a certificate number; without one, even an invalid date
    // passes. Insurance below follows the same rule.
    if (fault.isEmpty() && edits.certificateDate &&
        !edits.texts.value(QStringLiteral("GIRL_SPRAVKA_N")).isEmpty())
        fault = checkDate(QStringLiteral("Медсправка, срок до"), *edits.certificateDate);
    if (fault.isEmpty() && edits.insuranceDate &&
        !edits.texts.value(QStringLiteral("GIRL_STRAH_N")).isEmpty())
        fault = checkDate(QStringLiteral("Страховка, срок до"), *edits.insuranceDate);
    return fault;
}

} // namespace athletes
