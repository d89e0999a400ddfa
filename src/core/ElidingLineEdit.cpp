#include "core/ElidingLineEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace core {
namespace {
constexpr int kHorizontalMargin = 2; // QLineEdit's own margin around its text
} // namespace

ElidingLineEdit::ElidingLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { updateTip(); });
}

QRect ElidingLineEdit::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

bool ElidingLineEdit::textCut() const {
    return fontMetrics().horizontalAdvance(text()) > textRoom().width();
}

void ElidingLineEdit::updateTip() {
    m_tip.show(this, textCut(), text());
}

bool ElidingLineEdit::event(QEvent* event) {
    if (m_tip.given(this, event))
        updateTip();
    return QLineEdit::event(event);
}

void ElidingLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateTip();
}

void ElidingLineEdit::paintEvent(QPaintEvent* event) {
    // A text set with the box's signals blocked: what is drawn decides the tooltip.
    updateTip();
    if (hasFocus() || !textCut()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The frame and background as the box draws them, then the text's
    // beginning and "…" in place of its text.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect room = textRoom();
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

} // namespace core
