#pragma once

#include "diary/AnalysisCharts.h"
#include "platform/office/Picture.h"

#include <QSize>
#include <QSizeF>
#include <QStringList>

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
    // Chart 1: the bars "Место" and "Баллы" per competition, each competition
    // a category of its own even when two start on one day; with no bar, one
    // unlabelled category and the value 0, no legend. Returns the bar series.
    static QBarSeries* period(QChart* chart, const std::vector<AnalysisCharts::PeriodBar>& bars);
    // Chart 2: one bar set per kind with a score, in one category (the date).
    static QBarSeries* kinds(QChart* chart, const AnalysisCharts::KindChart& kinds);
    // Chart 3: height ("Рост") and weight ("Вес") by month, as bars or lines.
    static void physicalForm(QChart* chart, const std::array<double, 12>& heights,
                             const std::array<double, 12>& weights, bool lines);
    // The month labels of chart 3.
    static QStringList monthLabels();

    // The categories of a bar axis for these labels: a label that repeats is
    // made different by invisible marks, as the axis keeps one category per text.
    static QStringList distinctCategories(const QStringList& labels);
    // The value axis's ticks: a nice step (1, 2 or 5 times a power of ten)
    // from 0 to the first tick at or above `top`, so that each tick reads as a
    // whole number or with one decimal.
    struct Scale {
        double top = 1;
        int ticks = 2; // the lines, both ends included
    };
    static Scale scale(double top);

    // The width of the text of the diary's Word documents (A4 with side
    // margins of 1.5 cm), which their charts fill.
    static double documentWidth();
    // A chart drawn by `build` for a document, laid out at `points` as if
    // they were screen pixels of 0.75 pt (so its labels keep the size they
    // have on screen) and rendered at twice that resolution; the picture's
    // own size is thus twice `points`, and a document puts it in at half.
    static office::Picture picture(const std::function<void(QChart*)>& build, QSizeF points);
    // The analysis's charts for its document: as wide as the text, their
    // height in the proportion of twice the chart's on-screen width to its
    // height (a chart never shown gets a proportion of its own).
    static office::Picture periodPicture(const std::vector<AnalysisCharts::PeriodBar>& bars, QSize onScreen);
    static office::Picture kindsPicture(const AnalysisCharts::KindChart& kinds, QSize onScreen);
    // The physical form's chart for its document: as wide as the text and
    // half as high, whatever its shape on the page.
    static office::Picture physicalFormPicture(const std::array<double, 12>& heights,
                                               const std::array<double, 12>& weights, bool lines);
};

} // namespace diary
