#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace diary {

// What the analysis page's two charts show, made from the calendar rows.
// Chart 1: one bar pair per competition with a place, in calendar order: the
// place drawn as 51 - place (place 1 is the highest bar, 50) and the total
// score. Chart 2: the scores of one competition by kind.
class AnalysisCharts {
public:
    static constexpr int kPlaceBase = 51;
    static constexpr int kMaxPeriodBars = 1000;

    struct PeriodBar {
        QString label;       // the start date
        double place = 0;    // 51 - the place
        double score = 0;    // the total score, 0 when blank
        int calendarRow = 0; // the calendar position (from 0) it stands for
    };
    struct KindBar {
        QString label; // the kind's name
        double score = 0;
        int kind = 0; // 1 to 4
    };
    struct KindChart {
        QString date; // the competition's start date
        std::vector<KindBar> bars;
    };

    // Competitions whose place is a whole number; others get no bar. At most
    // kMaxPeriodBars, the earliest.
    static std::vector<PeriodBar> period(const std::vector<QStringList>& calendar);
    // Kinds of one calendar row whose score is not blank.
    static KindChart kinds(const QStringList& row);

    // Text8: "<date> Место: <place>, Баллы: <score>".
    static QString periodInfo(const PeriodBar& bar);
    // Text9: "<date> <kind>, Баллы: <score>".
    static QString kindInfo(const QString& date, const KindBar& bar);
};

} // namespace diary
