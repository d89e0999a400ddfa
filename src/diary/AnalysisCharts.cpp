/*
 * Turns calendar rows into the bars of the two analysis charts and formats the line of text for a
 * chosen bar. Rows and kinds without usable data give no bar, so each bar carries the calendar row
 * or the kind it came from; its index among the bars must not be used instead.
 */
#include "diary/AnalysisCharts.h"

#include "diary/AnalysisCalendar.h"
#include "diary/DiaryNumber.h"

namespace diary {

std::vector<AnalysisCharts::PeriodBar> AnalysisCharts::period(const std::vector<QStringList>& calendar) {
    using C = AnalysisCalendar;
    std::vector<PeriodBar> out;
    for (int i = 0; i < static_cast<int>(calendar.size()); ++i) {
        const QStringList& row = calendar[static_cast<size_t>(i)];
        const QString place = row.value(C::Place).trimmed();
        if (place.isEmpty())
            continue;
        bool whole = false;
        const int p = place.toInt(&whole);
        if (!whole)
            continue; // a place such as "1-3" cannot be drawn as a height
        if (static_cast<int>(out.size()) >= kMaxPeriodBars)
            break;
        // Place 3 becomes a height of 48. `i` counts the skipped rows too, so it stays the row's
        // position in the calendar.
        out.push_back({row.value(C::DateFrom), double(kPlaceBase - p),
                       DiaryNumber::value(row.value(C::Ball)).value_or(0), i});
    }
    return out;
}

AnalysisCharts::KindChart AnalysisCharts::kinds(const QStringList& row) {
    using C = AnalysisCalendar;
    KindChart chart;
    chart.date = row.value(C::DateFrom);
    for (int k = 1; k <= C::kKinds; ++k) {
        const QString score = row.value(C::scoreColumn(k));
        if (score.trimmed().isEmpty())
            continue;
        // A score that is filled in but cannot be read as a number still gets a bar, of height 0.
        chart.bars.push_back({row.value(C::kindColumn(k)), DiaryNumber::value(score).value_or(0), k});
    }
    return chart;
}

QString AnalysisCharts::periodInfo(const PeriodBar& bar) {
    // Turns the height back into the place: 51 - 48 gives 3.
    return QStringLiteral("%1 Место: %2, Баллы: %3")
        .arg(bar.label, DiaryNumber::shown(kPlaceBase - bar.place), DiaryNumber::shown(bar.score));
}

QString AnalysisCharts::kindInfo(const QString& date, const KindBar& bar) {
    return QStringLiteral("%1 %2, Баллы: %3").arg(date, bar.label, DiaryNumber::shown(bar.score));
}

} // namespace diary
