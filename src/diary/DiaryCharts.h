#pragma once

#include "diary/AnalysisCharts.h"
#include "platform/office/Picture.h"

#include <QSize>

#include <array>
#include <functional>

class QBarSeries;
class QChart;

namespace diary {

// Draws the diary's three charts into a chart of Qt Charts, the same on the
// page and in the Word documents, and renders a chart offscreen as a picture
// for a document (never through the clipboard).
class DiaryCharts {
public:
    // Chart 1: the bars "Место" and "Баллы" per competition; with no bar, one
    // category and the value 0, no legend. Returns the bar series.
    static QBarSeries* period(QChart* chart, const std::vector<AnalysisCharts::PeriodBar>& bars);
    // Chart 2: one bar set per kind with a score, in one category (the date).
    static QBarSeries* kinds(QChart* chart, const AnalysisCharts::KindChart& kinds);
    // Chart 3: height ("Рост") and weight ("Вес") by month, as bars or lines.
    static void physicalForm(QChart* chart, const std::array<double, 12>& heights,
                             const std::array<double, 12>& weights, bool lines);
    // The month labels of chart 3.
    static QStringList monthLabels();

    // A chart drawn by `build`, rendered at `pixels` without a window.
    static office::Picture picture(const std::function<void(QChart*)>& build, QSize pixels);
};

} // namespace diary
