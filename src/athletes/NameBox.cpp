/*
 * Paints a line edit whose overflowing text is shortened with "…" while the box has no focus. One
 * width test, textCut, decides both the painting and the tooltip, so the two agree. The tooltip is
 * refreshed after each text change and each resize, since either can alter the result.
 */
#include "athletes/NameBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace athletes {
namespace {
constexpr int kHorizontalMargin = 2; // QLineEdit's own margin around its text
} // namespace

NameBox::NameBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { updateTip(); });
}

// The style's contents rectangle less the text margins and 2 pixels on either side: contents 104
// wide without text margins leave 100.
QRect NameBox::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

bool NameBox::textCut() const {
    return fontMetrics().horizontalAdvance(text()) > textRoom().width();
}

void NameBox::updateTip() {
    setToolTip(textCut() ? text() : QString());
}

void NameBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateTip();
}

void NameBox::paintEvent(QPaintEvent* event) {
    if (hasFocus() || !textCut()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The frame and background as the box draws them, then the name's
    // beginning and "…" in place of its text.
    QPainter painter(this);
    // The panel is drawn by hand because the base paintEvent would also draw the uncut text.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect room = textRoom();
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

} // namespace athletes
