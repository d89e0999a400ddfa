/*
 * Fills a given QChart with the period's places and scores, one competition's kinds or a year of
 * height and weight, and renders the same charts as pictures for documents. Each builder starts
 * with reset, adds its series, then attaches axes sized by scale to the highest value. picture
 * runs a builder on a temporary chart in its own scene, so screen and document share the drawing
 * code. A series returned earlier is deleted by the next build on that chart, so callers must take
 * the new pointer.
 */
#include "diary/DiaryCharts.h"

#include "platform/office/WordFormat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace diary {

namespace {

void reset(QChart* chart) {
    // Narrow margins leave the plot room for its twelve months.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->removeAllSeries();
    // A removed axis is the caller's to delete.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // picture() paints right after the layout, so bars must stand at full height at once.
    chart->setAnimationOptions(QChart::NoAnimation);
}

QValueAxis* valueAxis(double top) {
    auto* y = new QValueAxis;
    const DiaryCharts::Scale s = DiaryCharts::scale(top);
    y->setRange(0, s.top);
    y->setTickCount(s.ticks);
    y->setLabelFormat(QStringLiteral("%g"));
    return y;
}

// Category labels that would be cut short to "…" stand upright, and when
// even upright they are too wide for their category, their font is made
// smaller, down to 6.5 pt. Qt Charts gives a label the plot's width divided
// by the categories and the two outer gaps, less 4 pixels on each side.
void keepLabelsWhole(QChart* chart, QBarCategoryAxis* x) {
    const QFont base = x->labelsFont();
    // Each pass starts from the saved base font, so a plot that grows again gets its larger labels
    // back. With 12 months on a plot 490 wide the room is 490 / 14 - 8 = 27.
    const auto fit = [x, base](const QRectF& plot) {
        if (!x->count())
            return;
        const double room = plot.width() / (x->count() + 2) - 8;
        double widest = 0;
        const QFontMetricsF metrics(base);
        for (const QString& label : x->categories())
            widest = std::max(widest, metrics.horizontalAdvance(label));
        QFont font = base;
        qreal angle = 0;
        if (widest + 2 > room) {
            angle = -90;
            // Upright labels take the font's height across the category, so only that counts here.
            // A font sized in pixels reports -1 points and is left as it is.
            while (QFontMetricsF(font).height() + 2 > room && font.pointSizeF() > 6.5)
                font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        // Set only on a change: a new angle or font can resize the plot and call this again, and
        // the guards let it come to rest.
        if (x->labelsAngle() != angle)
            x->setLabelsAngle(static_cast<int>(angle));
        if (x->labelsFont() != font)
            x->setLabelsFont(font);
    };
    // The axis is the connection's context, so deleting it in reset() also ends these calls.
    QObject::connect(chart, &QChart::plotAreaChanged, x, fit);
    fit(chart->plotArea());
}

// The series must already be in the chart, and the axes must be added before it can attach to
// them.
void attach(QChart* chart, QAbstractSeries* series, const QStringList& labels, double top) {
    auto* x = new QBarCategoryAxis;
    x->append(DiaryCharts::distinctCategories(labels));
    QValueAxis* y = valueAxis(top);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    keepLabelsWhole(chart, x);
}

// Stands in for a chart without data: one zero bar in one blank category keeps the axes visible,
// from 0 to 1, and hiding the legend keeps the nameless set from showing there.
QBarSeries* emptyBars(QChart* chart) {
    auto* series = new QBarSeries;
    auto* set = new QBarSet(QString());
    *set << 0;
    series->append(set);
    chart->addSeries(series);
    attach(chart, series, {QString()}, 0);
    chart->legend()->setVisible(false);
    return series;
}

// The on-screen proportion of a chart drawn at twice its width, kept within
// what a page shows well.
double proportion(QSize onScreen) {
    // A widget not laid out yet may have no usable size. Otherwise 400 by 300 gives 300 / 800 =
    // 0.375, and 1000 by 400 gives 0.2, raised to 0.3.
    if (onScreen.width() <= 0 || onScreen.height() <= 0)
        return 0.45;
    return std::clamp(onScreen.height() / (2.0 * onScreen.width()), 0.3, 0.6);
}

} // namespace

QStringList DiaryCharts::distinctCategories(const QStringList& labels) {
    // The axis drops a null text and a repeated one; a zero-width space makes
    // a repeated date a category of its own and shows nothing.
    QStringList categories;
    for (const QString& label : labels) {
        QString category = label.isNull() ? QStringLiteral("") : label;
        // Each further repeat gets one more: the third equal date carries two.
        while (categories.contains(category))
            category += QChar(0x200B);
        categories << category;
    }
    return categories;
}

DiaryCharts::Scale DiaryCharts::scale(double top) {
    // Written as a negation so that NaN fails it too; the fallback is 0 to 1 in steps of 0.2.
    if (!(top > 0) || !std::isfinite(top))
        return {1, 6};
    // A little room above the highest bar, then a step of 1, 2 or 5 times a
    // power of ten for about five intervals, never finer than 0.1.
    const double wanted = top * 1.05;
    // For a top of 10: wanted 10.5, raw 2.1, magnitude 1, so the step is 5 and three intervals
    // reach 15 with 4 ticks.
    const double raw = wanted / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    double step = (normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 5 ? 5 : 10) * magnitude;
    step = std::max(step, 0.1);
    // The small subtraction keeps a rounding error from adding an interval when wanted is a whole
    // multiple of the step.
    const int intervals = std::max(1, static_cast<int>(std::ceil(wanted / step - 1e-9)));
    return {step * intervals, intervals + 1};
}

QBarSeries* DiaryCharts::period(QChart* chart, const std::vector<AnalysisCharts::PeriodBar>& bars) {
    reset(chart);
    if (bars.empty())
        return emptyBars(chart);
    auto* series = new QBarSeries;
    // Both sets get one value per bar in order, so an index within a set is also the index in
    // bars.
    auto* place = new QBarSet(QStringLiteral("Место"));
    auto* score = new QBarSet(QStringLiteral("Баллы"));
    QStringList labels;
    double top = 0;
    for (const auto& bar : bars) {
        *place << bar.place;
        *score << bar.score;
        labels << bar.label;
        top = std::max({top, bar.place, bar.score});
    }
    series->append(place);
    series->append(score);
    chart->addSeries(series);
    attach(chart, series, labels, top);
    chart->legend()->setVisible(true);
    return series;
}

QBarSeries* DiaryCharts::kinds(QChart* chart, const AnalysisCharts::KindChart& kinds) {
    reset(chart);
    if (kinds.bars.empty())
        return emptyBars(chart);
    auto* series = new QBarSeries;
    double top = 0;
    for (const auto& bar : kinds.bars) {
        // A set for each kind, holding one value, gives each its own legend entry; the date is the
        // single category.
        auto* set = new QBarSet(bar.label);
        *set << bar.score;
        series->append(set);
        top = std::max(top, bar.score);
    }
    chart->addSeries(series);
    attach(chart, series, {kinds.date}, top);
    chart->legend()->setVisible(true);
    return series;
}

QStringList DiaryCharts::monthLabels() {
    return {QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
            QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
            QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сент."),
            QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
}

void DiaryCharts::physicalForm(QChart* chart, const std::array<double, 12>& heights,
                               const std::array<double, 12>& weights, bool lines) {
    reset(chart);
    const double top = std::max(*std::max_element(heights.begin(), heights.end()),
                                *std::max_element(weights.begin(), weights.end()));
    if (lines) {
        auto* h = new QLineSeries;
        auto* w = new QLineSeries;
        h->setName(QStringLiteral("Рост"));
        w->setName(QStringLiteral("Вес"));
        for (int m = 0; m < 12; ++m) {
            // A bar category axis centres category m at the value m, so the points stand over
            // their months.
            h->append(m, heights[static_cast<size_t>(m)]);
            w->append(m, weights[static_cast<size_t>(m)]);
        }
        chart->addSeries(h);
        chart->addSeries(w);
        auto* x = new QBarCategoryAxis;
        x->append(monthLabels());
        QValueAxis* y = valueAxis(top);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // Both lines share one pair of axes, so height and weight are read on one scale.
        for (QLineSeries* s : {h, w}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        keepLabelsWhole(chart, x);
    } else {
        auto* series = new QBarSeries;
        auto* h = new QBarSet(QStringLiteral("Рост"));
        auto* w = new QBarSet(QStringLiteral("Вес"));
        for (int m = 0; m < 12; ++m) {
            *h << heights[static_cast<size_t>(m)];
            *w << weights[static_cast<size_t>(m)];
        }
        series->append(h);
        series->append(w);
        chart->addSeries(series);
        attach(chart, series, monthLabels(), top);
    }
    chart->legend()->setVisible(true);
}

// The width in points left between side margins of 1.5 cm; the document pictures below all take
// it.
double DiaryCharts::documentWidth() {
    office::PageSetup page;
    page.leftMargin = office::cm(1.5);
    page.rightMargin = office::cm(1.5);
    return page.textWidth();
}

// A width of 450 points is laid out at 600 pixels and painted at 1200; very small sizes are raised
// to 200 by 120 pixels.
office::Picture DiaryCharts::picture(const std::function<void(QChart*)>& build, QSizeF points) {
    // Laid out in pixels of 0.75 pt, as on screen.
    const QSizeF size(std::max(points.width() / 0.75, 200.0), std::max(points.height() / 0.75, 120.0));
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart); // the scene owns it
    chart->setGeometry(0, 0, size.width(), size.height());
    build(chart);
    // The chart lays its axes and plot out when the layout request it posted
    // is handled; the labels' angle may change with the plot, so twice.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        chart->setGeometry(0, 0, size.width(), size.height());
    }
    const QSize pixels((size * 2).toSize());
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scales the layout rectangle onto an image twice its size, so text and lines keep finer
    // detail in the document.
    scene.render(&painter, QRectF(0, 0, pixels.width(), pixels.height()), QRectF(QPointF(0, 0), size));
    painter.end();
    return office::Picture::fromImage(image);
}

office::Picture DiaryCharts::periodPicture(const std::vector<AnalysisCharts::PeriodBar>& bars,
                                           QSize onScreen) {
    const double width = documentWidth();
    // The builder may capture by reference because picture() calls it before returning.
    return picture([&bars](QChart* chart) { period(chart, bars); },
                   QSizeF(width, width * proportion(onScreen)));
}

office::Picture DiaryCharts::kindsPicture(const AnalysisCharts::KindChart& chart, QSize onScreen) {
    const double width = documentWidth();
    return picture([&chart](QChart* c) { kinds(c, chart); }, QSizeF(width, width * proportion(onScreen)));
}

office::Picture DiaryCharts::physicalFormPicture(const std::array<double, 12>& heights,
                                                 const std::array<double, 12>& weights, bool lines) {
    const double width = documentWidth();
    // No on-screen size is taken here: the picture is half as high as it is wide.
    return picture([&](QChart* chart) { physicalForm(chart, heights, weights, lines); },
                   QSizeF(width, width / 2));
}

} // namespace diary
