#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace diary {

// The competition calendar of the analysis page (ListView5): one row per
// result of the athlete whose competition starts inside the period, in the
// order of the start dates. A row is the list's 31 columns as texts (column
// 0 the row's text, column k its sub-item k); the result window reads them.
class AnalysisCalendar {
public:
    enum Column {
        Name = 0,
        DateFrom = 1,
        DateTo = 2,
        City = 3,
        Level = 4,
        AgeGroup = 5,
        Ball = 6,
        Place = 7,
        EventKey = 8,
        GirlKey = 9,
        SortKey = 10,
        Kind1 = 11,  // kind k: Kind1 + k - 1
        Score1 = 15, // score of kind k: Score1 + k - 1
        Errors1 = 19,
        Reasons1 = 23,
        Type = 27,
        SubGroup = 28,
        Prog = 29,
        Header = 30,
        ColumnCount = 31
    };
    static constexpr int kKinds = 4;
    static int kindColumn(int k) { return Kind1 + k - 1; }
    static int scoreColumn(int k) { return Score1 + k - 1; }
    static int errorsColumn(int k) { return Errors1 + k - 1; }
    static int reasonsColumn(int k) { return Reasons1 + k - 1; }

    // The column headers, as the list shows them (most are hidden).
    static QStringList headers();

    // The rows of the athlete (key compared as text) whose start date lies
    // from `from` to `to`, both included, ordered by start date (rows of one
    // day in stored order). A result without a readable start date is left out.
    static std::vector<QStringList> load(const db::Database& database, const QString& girlKey,
                                         const QDate& from, const QDate& to);
    // The day number of a date (days since 30.12.1899) as decimal digits.
    static QString sortKey(const QDate& date);
};

} // namespace diary
