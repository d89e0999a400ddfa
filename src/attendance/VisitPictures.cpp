/*
 * Paints the small journal pictures with QPainter when a VisitPictures object is created, then
 * only hands out references to them. Each shape has a function of its own that works in
 * coordinates from 0 to 16, and `draw` supplies the canvas for it. The pixmaps need a running GUI
 * application, as Qt requires for any QPixmap.
 */
#include "attendance/VisitPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace attendance {
namespace {

QPixmap draw(const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(VisitPictures::kSize, VisitPictures::kSize);
    // A new pixmap's content is undefined, so it is cleared first; what a shape leaves unpainted
    // lets the cell's background through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

void checkMark(QPainter& p) {
    QPen pen(QColor(0, 150, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.0, 12.5), QPointF(13.5, 3.5)}));
}

void medic(QPainter& p) {
    // A head under a cap with a red cross, shoulders in a white coat.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // Later shapes cover earlier ones: coat, then head, then the cap, whose lower edge at 5
    // overlaps the head's top at 4.5.
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3.5, 10.5, 9, 5), 2, 2);
    p.setBrush(QColor(250, 214, 180));
    p.drawEllipse(QRectF(5, 4.5, 6, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 3.5));
    // The red pen draws two crosses, one on the cap centred at (8, 3.25) and one on the coat at
    // (8, 13).
    p.setPen(QPen(QColor(210, 0, 0), 1.2));
    p.drawLine(QPointF(8, 2), QPointF(8, 4.5));
    p.drawLine(QPointF(6.8, 3.25), QPointF(9.2, 3.25));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 14.5));
    p.drawLine(QPointF(6.5, 13), QPointF(9.5, 13));
}

void minusCircle(QPainter& p) {
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(QColor(40, 170, 40));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
}

void redBar(QPainter& p) {
    p.setPen(QPen(QColor(150, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawRect(QRectF(1.5, 5.5, 13, 5));
}

void greySquare(QPainter& p) {
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Takes the shade from inactiveShade, so the legend's sample follows when that colour changes.
    p.setBrush(VisitPictures::inactiveShade());
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
}

void sumSign(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF(
        {QPointF(12.5, 3.5), QPointF(3.5, 3.5), QPointF(8.5, 8), QPointF(3.5, 12.5), QPointF(12.5, 12.5)}));
}

} // namespace

// The first four entries must keep the order of the mark values, since Image1 is indexed by them;
// the grey sample comes last.
VisitPictures::VisitPictures()
    : m_legend{draw(checkMark), draw(medic), draw(minusCircle), draw(redBar), draw(greySquare)},
      m_sum(draw(sumSign)) {}

const QPixmap& VisitPictures::Image1(int index) const {
    // An unmarked day's -1 gives the null m_none here. The returned reference is valid as long as
    // this object lives.
    return index >= 0 && index < kLegend ? m_legend[static_cast<size_t>(index)] : m_none;
}

QColor VisitPictures::inactiveShade() {
    return QColor(200, 200, 200);
}

QColor VisitPictures::totalsShade() {
    return QColor(227, 227, 227);
}

} // namespace attendance
