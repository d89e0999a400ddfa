/*
 * Turns mouse events on the grip into signals and moves nothing itself, so the owner does the
 * placing.
 */
#include "orders/editor/EditorSplitter.h"

#include <QMouseEvent>

namespace orders {

EditorSplitter::EditorSplitter(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
}

void EditorSplitter::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

// Mouse tracking is off by default, so moves come while a button is held. Left of the grip x is
// negative.
void EditorSplitter::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit moved(qRound(event->position().x()));
}

void EditorSplitter::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released();
}

} // namespace orders
