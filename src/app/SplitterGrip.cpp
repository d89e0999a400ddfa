/*
 * Turns mouse events on the grip into signals for its owner.
 */
#include "app/SplitterGrip.h"

#include <QMouseEvent>

SplitterGrip::SplitterGrip(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
}

void SplitterGrip::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void SplitterGrip::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // Negative once the pressed mouse has moved left of the grip.
    emit moved(qRound(event->position().x()));
}

void SplitterGrip::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released();
}
