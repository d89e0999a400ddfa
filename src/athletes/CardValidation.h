#pragma once

#include "athletes/AthleteCard.h"

#include <QDate>
#include <QString>

namespace athletes {

// What the card and the new-athlete window refuse before anything is
// written: a text longer than its field holds, a date that is no date or lies
// outside its picker's range. Each check gives the message to show, or an
// empty text when the value is fine.
class CardValidation {
public:
    static QDate earliestDate() { return QDate(1601, 1, 1); }
    static QDate latestDate() { return QDate(9999, 12, 31); }

    static QString checkText(const QString& caption, const QString& text, int maxLength);
    static QString checkDate(const QString& caption, const QDate& date,
                             const QDate& earliest = earliestDate(), const QDate& latest = latestDate());
    // Everything the card saves; the first fault found.
    static QString check(const AthleteCard::Edits& edits);
};

} // namespace athletes
