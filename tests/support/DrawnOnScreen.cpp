/*
 * Answers three questions about drawing: whether a page gets painted, which part of a widget its
 * parents let through, and which texts a widget draws. notDrawn works through the event loop, so
 * other pending events run while it waits. drawnTexts renders at once onto a TextSurface, whose
 * TextRecorder keeps the text items and drops the other drawing. shownPart is geometry alone and
 * needs no painting.
 */
#include "support/DrawnOnScreen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <climits>

namespace testenv {
namespace {

// Returning false lets the paint event go on to the widget, so counting does not change what is
// drawn.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A paint engine that keeps the texts drawn on it and draws nothing.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // Positions are mapped to the surface, whose coordinates are the rendered widget's, so a
    // child's texts come out in the same system as its parent's. The item's width is added
    // unscaled. Without clipping the clip is a rectangle large enough to hold any position from 0
    // on.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QTransform toDevice = painter()->deviceTransform();
        const QPointF start = toDevice.map(at);
        const QRectF clip = painter()->hasClipping() ? toDevice.mapRect(painter()->clipBoundingRect())
                                                     : QRectF(QPointF(0, 0), QSizeF(1e9, 1e9));
        texts << DrawnText{item.text(), start.x(), start.x() + item.width(), clip, start.y()};
    }
    QList<DrawnText> texts;
};

// A surface of the widget's size and resolution that records texts.
class TextSurface : public QPaintDevice {
public:
    explicit TextSurface(const QWidget* widget) : m_widget(widget) {}
    // QPainter asks for the engine through a const method, which is why m_engine is mutable.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget->logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        // A ratio of 1 keeps the recorded positions in the widget's own units on a high-resolution
        // screen too.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* m_widget;
    mutable TextRecorder m_engine;
};

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

QStringList notDrawn(QWidget* page, QWidget* target) {
    QStringList out;
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    // Switching drawing off for a parent switches it off for its children, so one switch can give
    // several entries.
    for (const QWidget* w : widgets)
        if (!w->isWindow() && w->isVisibleTo(page->window()) && !w->updatesEnabled())
            out << nameOf(w) + QStringLiteral(": drawing off");
    if (!target)
        return out;
    QWidget* painted = target;
    // A scroll area's content is painted on its viewport, so the area itself would not see that
    // paint event.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        painted = area->viewport();
    // A widget without a size gets no paint event, and the wait below would run its full minute.
    if (painted->width() <= 0 || painted->height() <= 0) {
        out << nameOf(target) + QStringLiteral(": no room to be drawn");
        return out;
    }
    PaintCounter counter;
    painted->installEventFilter(&counter);
    painted->update();
    // The wait ends at the first paint; only a widget that is never drawn
    // waits out the minute.
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == 0 && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    painted->removeEventFilter(&counter);
    if (counter.paints == 0)
        out << nameOf(target) + QStringLiteral(": no paint event after an update");
    return out;
}

QRect shownPart(const QWidget* widget) {
    QRect r = widget->rect();
    QPoint offset(0, 0);
    for (const QWidget* p = widget; p && !p->isWindow(); p = p->parentWidget()) {
        // The offset is now the widget's origin in this parent's coordinates, so the parent's
        // rectangle seen from the widget starts at minus the offset. A widget 200 wide at x -50 in
        // a parent 100 wide keeps x 50 to 149. With no overlap the result is empty.
        offset += p->pos();
        const QWidget* parent = p->parentWidget();
        if (!parent)
            break;
        r = r.intersected(QRect(-offset, parent->size()));
    }
    return r;
}

QList<DrawnText> drawnTexts(QWidget* widget, bool children) {
    TextSurface surface(widget);
    widget->render(&surface, QPoint(), QRegion(),
                   children ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                            : QWidget::RenderFlags(QWidget::DrawWindowBackground));
    return surface.texts();
}

} // namespace testenv
