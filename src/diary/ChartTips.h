#pragma once

#include <QObject>

class QChartView;

namespace diary {

// A chart's legend gives a kind's or a season's name the room the chart
// leaves it and ends a longer one with "..." (Qt Charts' own way): resting
// the mouse on such a name shows it whole as a tooltip.
class ChartTips : public QObject {
    Q_OBJECT
public:
    static void install(QChartView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ChartTips(QChartView* view);

    QChartView* m_view;
};

} // namespace diary
