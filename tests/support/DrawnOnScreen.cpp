#include "support/DrawnOnScreen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace testenv {
namespace {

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

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

QStringList notDrawn(QWidget* page, QWidget* target) {
    QStringList out;
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (const QWidget* w : widgets)
        if (!w->isWindow() && w->isVisibleTo(page->window()) && !w->updatesEnabled())
            out << nameOf(w) + QStringLiteral(": drawing off");
    if (!target)
        return out;
    QWidget* painted = target;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        painted = area->viewport();
    if (painted->width() <= 0 || painted->height() <= 0) {
        out << nameOf(target) + QStringLiteral(": no room to be drawn");
        return out;
    }
    PaintCounter counter;
    painted->installEventFilter(&counter);
    painted->update();
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == 0 && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    painted->removeEventFilter(&counter);
    if (counter.paints == 0)
        out << nameOf(target) + QStringLiteral(": no paint event after an update");
    return out;
}

} // namespace testenv
