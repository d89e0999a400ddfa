#pragma once

#include <QDate>
#include <QString>

namespace diary {

// The dates of the dated diary entries (trainings, apparatus preparation,
// elements performed) are kept as the short-date text "dd.mm.yyyy", the text
// the grids show and the go-to lists list; rows are compared by that text.
class DiaryDate {
public:
    // "dd.mm.yyyy"; an invalid date gives an empty text.
    static QString text(const QDate& date);
    // Reads "dd.mm.yyyy" (one-digit day and month too); invalid otherwise.
    static QDate date(const QString& text);
    // An SQL ORDER BY fragment that puts a date-text field in the order of
    // the dates it holds (year, month, day), whatever the text order. `field`
    // is one of the program's own field names, never a value from outside.
    static QString chronological(const QString& field);
};

} // namespace diary
