// The diary's charts as they are drawn: every competition its own bar, an
// empty chart without a stray category, month labels whole and value axes
// that read in whole numbers or tenths.
#include "diary/DiaryCharts.h"

#include "support/QtPrinters.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>

using namespace diary;

namespace {

// Filled in one pass over the scene. A text in underPlot stands in texts as well.
struct Shown {
    QStringList texts;     // every text the chart shows
    QStringList underPlot; // those below the plot: the category labels
};

// The texts a chart shows when laid out at `size`, drawn by `build`.
Shown shownTexts(const std::function<void(QChart*)>& build, QSizeF size) {
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    build(chart);
    // Layout requests are posted events and no event loop runs here, so they are delivered by
    // hand. A round can post a further request, hence three of them, each giving the chart its
    // full size again. The plot area read below would otherwise be that of an unfinished layout.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        chart->setGeometry(QRectF(QPointF(0, 0), size));
    }
    Shown shown;
    const double plotBottom = chart->plotArea().bottom();
    for (QGraphicsItem* item : scene.items()) {
        if (!item->isVisible())
            continue;
        QString text;
        // A graphics item is no QObject, so the two kinds of text item are told apart by
        // dynamic_cast; items that are neither are passed over.
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = simple->text();
        else
            continue;
        shown.texts << text;
        // Scene heights grow downwards and the chart sits at the scene's origin, so its plot area
        // and the item's scene rectangle can be compared directly.
        if (item->sceneBoundingRect().top() >= plotBottom)
            shown.underPlot << text;
    }
    return shown;
}

QBarCategoryAxis* categoryAxis(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
        if (auto* x = qobject_cast<QBarCategoryAxis*>(axis))
            return x;
    return nullptr;
}

} // namespace

TEST(DiaryCharts, CompetitionsOfOneDayHaveABarEach) {
    QChart chart;
    const std::vector<AnalysisCharts::PeriodBar> bars = {
        {"05.03.2024", 50, 24.25, 0}, {"05.03.2024", 48, 22.5, 1}, {"10.03.2024", 49, 20, 2}};
    QBarSeries* series = DiaryCharts::period(&chart, bars);
    ASSERT_EQ(series->count(), 2);
    EXPECT_EQ(series->barSets().at(0)->count(), 3);
    QBarCategoryAxis* x = categoryAxis(&chart);
    ASSERT_NE(x, nullptr);
    // The axis takes a label once, so two equal dates would fold into one category and leave 2
    // here. The labels of one day differ by zero-width spaces (U+200B), which the next check
    // strips.
    EXPECT_EQ(x->count(), 3) << "one category per competition";
    // The second one of the day is told apart by nothing that shows.
    EXPECT_EQ(x->at(1).remove(QChar(0x200B)), QStringLiteral("05.03.2024"));
}

TEST(DiaryCharts, AnEmptyChartShowsNoCategoryNumber) {
    for (const bool period : {true, false}) {
        const QStringList texts = shownTexts(
                                      [period](QChart* chart) {
                                          if (period)
                                              DiaryCharts::period(chart, {});
                                          else
                                              DiaryCharts::kinds(chart, {});
                                          QBarCategoryAxis* x = categoryAxis(chart);
                                          // A failed ASSERT leaves this lambda alone, not the
                                          // test; the layout and the search of the texts still go
                                          // on.
                                          ASSERT_NE(x, nullptr);
                                          EXPECT_EQ(x->count(), 1);
                                          EXPECT_TRUE(x->at(0).isEmpty());
                                      },
                                      QSizeF(400, 300))
                                      .underPlot;
        // Just the labels below the plot are searched: the value axis of an empty chart runs from
        // 0 to 1, so a "1" beside the plot is in order.
        EXPECT_FALSE(texts.contains(QStringLiteral("1"))) << texts.join(QLatin1Char('|')).toStdString();
    }
}

// At the narrowest the page gives its chart and in the document's picture, every month
// shows its whole name; the height axis steps by a round number.
TEST(DiaryCharts, ThePhysicalFormShowsWholeMonthsAndRoundSteps) {
    // Heights run from 123 to 125.75 and weights from 24.5 to 25.6. The largest value needs a step
    // of 50, which gives the ticks 0, 50, 100 and 150, and the last is looked for below.
    std::array<double, 12> heights{}, weights{};
    for (int m = 0; m < 12; ++m) {
        heights[static_cast<size_t>(m)] = 123 + m * 0.25;
        weights[static_cast<size_t>(m)] = 24.5 + m * 0.1;
    }
    for (const QSizeF size : {QSizeF(360, 480), QSizeF(680, 340)}) {
        for (const bool lines : {false, true}) {
            const QStringList texts =
                shownTexts([&](QChart* chart) { DiaryCharts::physicalForm(chart, heights, weights, lines); },
                           size)
                    .texts;
            for (const QString& month : DiaryCharts::monthLabels())
                EXPECT_TRUE(texts.contains(month)) << month.toStdString() << " at " << size.width();
            for (const QString& t : texts)
                EXPECT_FALSE(t.contains(QChar(0x2026)) || t.contains(QLatin1String("...")))
                    << t.toStdString() << " at " << size.width();
            EXPECT_TRUE(texts.contains(QStringLiteral("150"))) << texts.join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST(DiaryCharts, ValueAxesStepByOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double top;
        double axisTop;
        int ticks;
    };
    // A step is the axis top divided by one less than the ticks: 135.3 gives 150 / 3 = 50, and 50
    // gives 60 / 3 = 20, since 50 is no multiple of 20. Steps stop at a tenth, so 0.01 gets 0.1
    // with two ticks. Zero, a negative and NaN fall back to an axis of 1 in steps of 0.2.
    const Case cases[] = {
        {135.3, 150, 4}, {92.25, 100, 6}, {50, 60, 4}, {24.25, 30, 4}, {9.5, 10, 6},
        {0.3, 0.4, 5},   {0.01, 0.1, 2},  {0, 1, 6},   {-3, 1, 6},     {std::nan(""), 1, 6},
    };
    for (const Case& c : cases) {
        const DiaryCharts::Scale s = DiaryCharts::scale(c.top);
        EXPECT_NEAR(s.top, c.axisTop, 1e-9) << c.top;
        EXPECT_EQ(s.ticks, c.ticks) << c.top;
        EXPECT_GE(s.top, c.top > 0 ? c.top : 0) << c.top;
        // Every tick a whole number or tenths.
        for (int i = 0; i < s.ticks; ++i) {
            const double tick = s.top * i / (s.ticks - 1) * 10;
            EXPECT_NEAR(tick, std::round(tick), 1e-6) << c.top << " tick " << i;
        }
    }
    QChart chart;
    std::array<double, 12> heights{}, weights{};
    heights[0] = 92.25;
    DiaryCharts::physicalForm(&chart, heights, weights, false);
    // value(0) yields null for an empty list instead of reading past its end, and the cast passes
    // that null on to the check.
    const auto* y = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_DOUBLE_EQ(y->max(), 100);
    EXPECT_EQ(y->tickCount(), 6);
}
