/*
 * Turns mouse events on a strip into signals and moves nothing itself.
 */
#include "competitions/SplitterHandle.h"

#include <QMouseEvent>

namespace competitions {

SplitterHandle::SplitterHandle(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeHorCursor);
}

void SplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    // Without mouse tracking Qt sends moves only while a button is down. During a drag x can be
    // negative or beyond the strip's width.
    emit moved(qRound(event->position().x()));
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace competitions
