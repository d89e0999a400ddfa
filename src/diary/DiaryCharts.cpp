#include "diary/DiaryCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace diary {

namespace {

void reset(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    chart->setAnimationOptions(QChart::NoAnimation);
}

// The value axis from 0 to a little above the highest value.
void attach(QChart* chart, QAbstractSeries* series, const QStringList& categories, double top) {
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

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

} // namespace

QBarSeries* DiaryCharts::period(QChart* chart, const std::vector<AnalysisCharts::PeriodBar>& bars) {
    reset(chart);
    if (bars.empty())
        return emptyBars(chart);
    auto* series = new QBarSeries;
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
            h->append(m, heights[static_cast<size_t>(m)]);
            w->append(m, weights[static_cast<size_t>(m)]);
        }
        chart->addSeries(h);
        chart->addSeries(w);
        auto* x = new QBarCategoryAxis;
        x->append(monthLabels());
        auto* y = new QValueAxis;
        y->setRange(0, top > 0 ? top * 1.1 : 1);
        y->setLabelFormat(QStringLiteral("%g"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QLineSeries* s : {h, w}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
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

office::Picture DiaryCharts::picture(const std::function<void(QChart*)>& build, QSize pixels) {
    // A chart that was never laid out on screen is drawn at a readable size.
    const QSize size(std::max(pixels.width(), 400), std::max(pixels.height(), 200));
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart); // the scene owns it
    chart->setGeometry(0, 0, size.width(), size.height());
    build(chart);
    // The chart lays its axes and plot out when the layout request it posted is handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    chart->setGeometry(0, 0, size.width(), size.height());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, size.width(), size.height()),
                 QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return office::Picture::fromImage(image);
}

} // namespace diary
