#pragma once

#include "platform/db/Value.h"

#include <QDate>

namespace athletes {

// Until when a sports grade is valid when no date is stored: the top grade and
// "б/р" never expire, the grade below the top lasts three years, every other
// grade two. The rule goes by position in the card's grade list ("б/р" first,
// then the grades from the lowest up), so a shorter grade book still works.
class GradeValidity {
public:
    static QDate noLimit() { return QDate(2099, 12, 31); }
    // index: the grade's position in the list; count: the number of items.
    static QDate byPosition(int index, int count, const QDate& today);
    // The date shown when the user picks a grade: a stored limited date stays,
    // a missing or unlimited one gives way to the position's default.
    static QDate forPick(const db::Value& stored, int index, int count, const QDate& today);
};

} // namespace athletes
