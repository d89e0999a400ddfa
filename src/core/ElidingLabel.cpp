/*
 * Paints a label's text itself so that it can be shortened to the room left. textArea() is the
 * common measure: isElided() compares the text with it, and paintEvent() cuts to it, so the
 * tooltip appears just when the drawn text is cut.
 */
#include "core/ElidingLabel.h"

#include "core/ComboWidth.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace core {

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QSize ElidingLabel::sizeHint() const {
    const QSize whole = QLabel::sizeHint();
    return {std::min(whole.width(), ComboWidth::kWidest), whole.height()};
}

QSize ElidingLabel::minimumSizeHint() const {
    const QSize whole = QLabel::minimumSizeHint();
    // Four times the width of "…": at 12 pixels each the label needs at most 48, or less when its
    // text is shorter.
    return {std::min(whole.width(), fontMetrics().horizontalAdvance(QStringLiteral("…")) * 4),
            whole.height()};
}

QRect ElidingLabel::textArea() const {
    // Where a label draws its text: inside its margin, and, as a framed
    // label does, half an "x" in from the frame.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int in = indent();
    // A negative indent means none was set; an "x" 7 pixels wide then gives 3.
    if (in < 0 && frameWidth() > 0)
        in = fontMetrics().horizontalAdvance(u'x') / 2;
    if (in > 0) {
        // The indent applies only at the edge the text is aligned to; centred text keeps the full
        // width.
        if (alignment() & Qt::AlignLeft)
            area.setLeft(area.left() + in);
        if (alignment() & Qt::AlignRight)
            area.setRight(area.right() - in);
    }
    return area;
}

bool ElidingLabel::isElided() const {
    return fontMetrics().horizontalAdvance(text()) > textArea().width();
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // QLabel's own painting is bypassed, so the frame must be drawn here.
    drawFrame(&p);
    const QRect area = textArea();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&p, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

bool ElidingLabel::event(QEvent* e) {
    // A tooltip set by the window takes precedence and is left to QLabel.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isElided())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

} // namespace core
