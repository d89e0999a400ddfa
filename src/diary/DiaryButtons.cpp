/*
 * Draws the small pictures in code and ties each button to its number. make builds a picture
 * button and passes it to adopt, which names it, stores it in the map and forwards its click as
 * clicked(index); buttons made elsewhere enter through adopt alone. One connection to clicked
 * therefore serves the whole array.
 */
#include "diary/DiaryButtons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace diary {

namespace {

constexpr int kSize = 16;

// The half-pixel corners centre the one-pixel outline on whole pixels, which keeps it sharp under
// antialiasing.
void tile(QPainter& p, const QColor& c, const QString& letter) {
    p.setPen(c.darker(130));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    // Text is drawn in the pen's colour, so the outline's pen has to give way to white first.
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, letter);
}

void page(QPainter& p) {
    p.setPen(QColor(110, 110, 110));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
}

QPixmap draw(DiaryButtons::Picture picture) {
    using P = DiaryButtons::Picture;
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's contents are undefined, so it is cleared before painting, and what no shape
    // covers stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(40, 140, 60), red(190, 40, 40), blue(40, 80, 170);
    switch (picture) {
    case P::Word:
        tile(p, blue, QStringLiteral("W"));
        break;
    case P::Excel:
        tile(p, green, QStringLiteral("X"));
        break;
    case P::Save:
        p.setPen(QColor(30, 50, 110));
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        break;
    case P::Load:
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case P::Clear:
        page(p);
        p.setPen(QPen(red, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case P::Font:
        tile(p, QColor(90, 90, 90), QStringLiteral("A"));
        break;
    case P::TextColor:
        tile(p, red, QStringLiteral("A"));
        break;
    case P::BackColor:
        p.setPen(QColor(90, 90, 90));
        p.setBrush(QColor(250, 230, 120));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        break;
    case P::Add:
        p.setPen(QPen(green, 3));
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    case P::Remove:
        p.setPen(QPen(red, 3));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    case P::Redate:
        p.setPen(QColor(110, 110, 110));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 11));
        p.setBrush(red);
        p.drawRect(QRectF(1.5, 3.5, 13, 3));
        break;
    // The braces give the path a scope of its own, since a later case label may not jump past its
    // construction.
    case P::Results: {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 60));
        QPainterPath cup;
        cup.moveTo(4, 2);
        cup.lineTo(12, 2);
        cup.lineTo(10, 9);
        cup.lineTo(6, 9);
        cup.closeSubpath();
        p.drawPath(cup);
        p.drawRect(QRectF(5.5, 11.5, 5, 3));
        break;
    }
    case P::Table:
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 6), QPointF(14, 6));
        p.drawLine(QPointF(2, 10), QPointF(14, 10));
        break;
    }
    return pixmap;
}

} // namespace

// The button has no parent yet, so the caller has to place it in a layout or under a widget; the
// map only keeps a pointer.
QPushButton* DiaryButtons::make(int index, const QString& tooltip, Picture picture) {
    auto* b = new QPushButton;
    b->setIcon(QIcon(draw(picture)));
    b->setToolTip(tooltip);
    b->setFixedSize(26, 24);
    adopt(index, b);
    return b;
}

// An index adopted twice keeps the later button in the map, while the earlier one's click still
// reports the index.
void DiaryButtons::adopt(int index, QAbstractButton* button) {
    button->setObjectName(QStringLiteral("Command10(%1)").arg(index));
    m_buttons[index] = button;
    connect(button, &QAbstractButton::clicked, this, [this, index] { emit clicked(index); });
}

// find leaves the map unchanged, where operator[] would insert a null entry for an unknown index.
QAbstractButton* DiaryButtons::button(int index) const {
    const auto it = m_buttons.find(index);
    return it == m_buttons.end() ? nullptr : it->second;
}

} // namespace diary
