#include "athletes/GradeValidity.h"

#include "core/DateText.h"

namespace athletes {

QDate GradeValidity::byPosition(int index, int count, const QDate& today) {
    if (index <= 0 || index >= count - 1)
        return noLimit();
    // Qt moves 29 February to 28 February in a year that has none.
    return today.addYears(index == count - 2 ? 3 : 2);
}

QDate GradeValidity::forPick(const db::Value& stored, int index, int count, const QDate& today) {
    const QDate date = core::DateText::fromStored(stored);
    if (date.isValid() && date != noLimit())
        return date;
    return byPosition(index, count, today);
}

} // namespace athletes
