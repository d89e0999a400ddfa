#pragma once

#include "core/OfficeJob.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace office {
class Worksheet;
}

namespace attendance {

class JournalMonth;

// The month of the journal in Excel ("Журнал в Excel"): the title, the
// section and the group, a grey framed header row, one row per athlete with
// the marks as letters and the inactive days grey, the totals row and the
// legend. It writes what the journal shows, handed over as plain values.
class JournalSheet {
public:
    static constexpr int kHeaderRow = 5;
    static constexpr double kDayWidth = 2.71;

    struct Day {
        bool grey = false; // outside the athlete's period of activity
        int mark = -1;
    };
    struct Line {
        QString name;
        std::vector<Day> days;
        std::array<int, 4> totals{}; // 0 shows as an empty cell
    };
    struct Values {
        QString month; // the month list's text, "Март"
        QString year;  // the year list's text
        QString section;
        QString group; // the group list's text, "Все" or the group
        int days = 0;
        std::vector<Line> athletes;
        std::vector<int> dayVisits; // by day - 1
        std::array<int, 4> grandTotals{};
    };

    // The values of the journal as shown.
    static Values of(const JournalMonth& month, const QString& monthText, const QString& yearText,
                     const QString& section, const QString& group);

    // "Журнал посещений за Март 2024г."
    static QString title(const QString& month, const QString& year);
    // "№", "Спортсмен", the days, "+", "Б", "У", "Н".
    static QStringList headers(int days);
    // The title's merged range across the table: "A1:AH1" for 28 days ... "A1:AK1" for 31.
    static QString titleRange(int days);

    // `progress(row)` follows the journal's rows: 2 after the first athlete,
    // the journal's row count after the totals row.
    static void write(office::Worksheet& sheet, const Values& values,
                      const std::function<void(int maximum)>& start = {},
                      const std::function<void(int value)>& progress = {});

    // The job. It writes the journal's own rows, whatever the main athlete
    // list shows (its status filter may hide every athlete of the journal).
    static core::OfficeJob::Result run(const Values& values);
};

} // namespace attendance
