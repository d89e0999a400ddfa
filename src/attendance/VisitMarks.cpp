/*
 * Translates mark values between the click cycle, their texts and the popup's choice. The
 * functions keep no state and accept any number: one that is no mark yields an empty text or
 * counts as an unmarked day.
 */
#include "attendance/VisitMarks.h"

namespace attendance {

int VisitMarks::next(int mark) {
    if (!isMark(mark))
        return kVisit;
    // The marks are consecutive, so adding one steps from 0 to 3; from 3 it returns to -1 instead
    // of reaching 4.
    return mark == kUnexcused ? kNone : mark + 1;
}

QString VisitMarks::letter(int mark) {
    switch (mark) {
    case kVisit:
        return QStringLiteral("+");
    case kIllness:
        return QStringLiteral("Б");
    case kExcused:
        return QStringLiteral("У");
    case kUnexcused:
        return QStringLiteral("Н");
    default:
        return {};
    }
}

QString VisitMarks::name(int mark) {
    switch (mark) {
    case kVisit:
        return QStringLiteral("Посещение");
    case kIllness:
        return QStringLiteral("Болезнь");
    case kExcused:
        return QStringLiteral("Уважительная причина");
    case kUnexcused:
        return QStringLiteral("Без уважительной причины");
    default:
        return {};
    }
}

// `mark` is written only when the result is true; otherwise the caller's value stays untouched.
bool VisitMarks::fromPopup(int picIndex, int& mark) {
    if (isMark(picIndex)) {
        mark = picIndex;
        return true;
    }
    if (picIndex == kRemoveItem) {
        mark = kNone;
        return true;
    }
    return false;
}

} // namespace attendance
