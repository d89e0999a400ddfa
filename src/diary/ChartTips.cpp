/*
 * When the mouse rests on a chart, takes the text items under it, picks one cut short with "..."
 * and compares its beginning with the legend markers' full labels. The first longer label that
 * fits becomes the tooltip; otherwise the event goes on to its usual handling.
 */
#include "diary/ChartTips.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QToolTip>

namespace diary {

ChartTips::ChartTips(QChartView* view) : QObject(view), m_view(view) {}

void ChartTips::install(QChartView* view) {
    // Tooltip events reach the viewport, not the view, so the filter sits there; the view owns it
    // as its parent.
    view->viewport()->installEventFilter(new ChartTips(view));
}

bool ChartTips::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !m_view->chart())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    for (QGraphicsItem* item : m_view->items(help->pos())) {
        QString shown;
        if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item))
            shown = text->toPlainText();
        else if (const auto* simple = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item))
            shown = simple->text();
        if (!shown.endsWith(QStringLiteral("...")))
            continue;
        const QString begun = shown.chopped(3);
        for (const QLegendMarker* marker : m_view->chart()->legend()->markers())
            if (marker->label() != shown && marker->label().startsWith(begun)) {
                QToolTip::showText(help->globalPos(), marker->label(), m_view->viewport());
                return true;
            }
    }
    return false;
}

} // namespace diary
