/*
 * Paints small icons from vector shapes, in a coordinate space 16 units wide and high. Helper
 * functions each draw one motif or corner mark, and two tables map an index to a function that
 * layers those helpers; what is drawn later covers what came before. render() looks an index up,
 * prepares a transparent pixmap and a scaled painter, and runs the entry. The helpers share the
 * painter's pen and brush and do not restore them, so each sets what it needs before drawing. Only
 * the tables are kept between calls; the pixmaps are painted afresh.
 */
#include "core/MenuPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace core {
namespace {

using Draw = std::function<void(QPainter&)>;

// Shared by the helpers and the tables. Edge shades are mostly derived with darker(), whose factor
// is a percentage: 130 divides the brightness by 1.3, so changing a colour here moves its edges
// along with it.
const QColor kBlue(0x1f, 0x5f, 0xbf);
const QColor kGreen(0x1e, 0x8a, 0x3c);
const QColor kRed(0xc8, 0x28, 0x28);
const QColor kOrange(0xe0, 0x8a, 0x1a);
const QColor kGrey(0x60, 0x60, 0x60);
const QColor kPaper(0xfa, 0xfa, 0xf4);
const QColor kGold(0xd9, 0xa4, 0x0e);
const QColor kPurple(0x7a, 0x3e, 0xa8);
const QColor kTeal(0x14, 0x88, 0x8a);

// The width is in picture units and grows with the painter's scale. Round caps reach half the
// width past each end point: the 2.4 wide line of minus(), from 8.5 to 15, covers 7.3 to 16.2 and
// is clipped at the edge.
QPen outline(const QColor& c, qreal w = 1) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// scale narrows the figure and shrinks the head, but the head's top stays at 1.5 and the body's
// foot at 14.5, so figures of different scale stand on one line. With dx = -1 and scale = 0.9 the
// body spans x 0.35 to 10.25, which leaves room at the right for a mark.
void person(QPainter& p, const QColor& c, qreal dx = 0, qreal scale = 1) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(dx + 4.5 * scale, 1.5, 5 * scale, 5 * scale));
    QPainterPath body;
    body.moveTo(dx + 1.5 * scale, 14.5);
    body.cubicTo(dx + 1.5 * scale, 8, dx + 12.5 * scale, 8, dx + 12.5 * scale, 14.5);
    body.closeSubpath();
    p.drawPath(body);
}

// The outline is cut off at the upper right as a folded corner. Coordinates ending in .5 put a
// line one unit wide exactly on a pixel at size 16 (2.5 covers 2 to 3), so straight edges stay
// sharp under antialiasing.
void page(QPainter& p, const QColor& edge, bool lines = true) {
    QPainterPath path;
    path.moveTo(2.5, 0.5);
    path.lineTo(10.5, 0.5);
    path.lineTo(13.5, 3.5);
    path.lineTo(13.5, 15.5);
    path.lineTo(2.5, 15.5);
    path.closeSubpath();
    p.setPen(outline(edge));
    p.setBrush(kPaper);
    p.drawPath(path);
    if (lines) {
        p.setPen(outline(QColor(0xa0, 0xa0, 0xa0)));
        for (qreal y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    }
}

// The text is centred in r, so a caller places a letter by moving the rectangle: QRectF(4, 6, 12,
// 10) centres it on (10, 11), low and to the right.
void letter(QPainter& p, const QString& text, const QColor& c, const QRectF& r = QRectF(0, 0, 16, 16),
            int px = 11) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A pixel size counts in the painter's units, so the letter scales with the rest of the
    // picture; it does not depend on the screen's resolution as a point size would.
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

void tile(QPainter& p, const QColor& c, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    letter(p, text, Qt::white);
}

// Small marks in the lower right corner.
void plus(QPainter& p, const QColor& c = kGreen) {
    p.setPen(outline(c, 2.4));
    p.drawLine(QPointF(12, 8.5), QPointF(12, 15));
    p.drawLine(QPointF(8.75, 11.75), QPointF(15.25, 11.75));
}
void minus(QPainter& p, const QColor& c = kRed) {
    p.setPen(outline(c, 2.4));
    p.drawLine(QPointF(8.5, 12), QPointF(15, 12));
}
void cross(QPainter& p, const QColor& c = kRed) {
    p.setPen(outline(c, 2.2));
    p.drawLine(QPointF(9, 9), QPointF(15, 15));
    p.drawLine(QPointF(15, 9), QPointF(9, 15));
}
// y is the height of the shaft; the default keeps the arrow low, as a mark over another picture,
// while 8 centres it vertically. The head's strokes run 3 units back and 3 up or down, at 45
// degrees.
void arrowRight(QPainter& p, const QColor& c, qreal y = 12) {
    p.setPen(outline(c, 2));
    p.drawLine(QPointF(7, y), QPointF(14.5, y));
    p.drawLine(QPointF(11.5, y - 3), QPointF(14.5, y));
    p.drawLine(QPointF(11.5, y + 3), QPointF(14.5, y));
}
// Mirrors arrowRight, so it lies over the left part of the picture, x 1.5 to 9, and not in the
// right corner.
void arrowLeft(QPainter& p, const QColor& c, qreal y = 12) {
    p.setPen(outline(c, 2));
    p.drawLine(QPointF(1.5, y), QPointF(9, y));
    p.drawLine(QPointF(4.5, y - 3), QPointF(1.5, y));
    p.drawLine(QPointF(4.5, y + 3), QPointF(1.5, y));
}
void pencil(QPainter& p) {
    p.setPen(outline(kOrange, 2.4));
    p.drawLine(QPointF(8.5, 15), QPointF(15, 8.5));
    p.setPen(outline(kGrey, 1));
    p.drawPoint(QPointF(8, 15.5));
}

void tick(QPainter& p, const QColor& c = kGreen) {
    p.setPen(outline(c, 2.6));
    // drawPath fills an open path as if it were closed, so a brush left by an earlier shape would
    // turn the tick into a solid triangle.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(6.5, 10.5);
    path.lineTo(9.5, 14);
    path.lineTo(15, 6.5);
    p.drawPath(path);
}
// A triangle in the painter's pen and brush.
void triangle(QPainter& p, const QPointF& a, const QPointF& b, const QPointF& c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.drawPath(path);
}
// The fill comes from the brush set here, because triangle() takes pen and brush as it finds them.
void run(QPainter& p, const QColor& c = kOrange) {
    p.setPen(outline(c.darker(130)));
    p.setBrush(c);
    triangle(p, {8.5, 7.5}, {15.5, 11.5}, {8.5, 15.5});
}

void sheet(QPainter& p) {
    p.setPen(outline(kGreen));
    p.setBrush(kPaper);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    // The paler grid lines start and end inside the frame, so they do not paint over its darker
    // green.
    p.setPen(outline(QColor(0x8c, 0xc8, 0x9c)));
    for (qreal y : {5.5, 9.5})
        p.drawLine(QPointF(1, y), QPointF(15, y));
    for (qreal x : {5.5, 10.5})
        p.drawLine(QPointF(x, 2), QPointF(x, 14));
}

void folder(QPainter& p, const QColor& c = kGold) {
    QPainterPath path;
    path.moveTo(0.5, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(15.5, 5);
    path.lineTo(15.5, 14.5);
    path.lineTo(0.5, 14.5);
    path.closeSubpath();
    p.setPen(outline(c.darker(140)));
    p.setBrush(c);
    p.drawPath(path);
}

void globe(QPainter& p) {
    p.setPen(outline(kBlue));
    p.setBrush(QColor(0xd6, 0xe8, 0xff));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

// The bowl is one path, from the rim's right end down to (8, 9.5) and back up to the left end; the
// stem and the foot continue from there, at 9.5 and 12.5, without a gap.
void cup(QPainter& p, const QColor& c = kGold) {
    p.setPen(outline(c.darker(150)));
    p.setBrush(c);
    QPainterPath bowl;
    bowl.moveTo(3.5, 1.5);
    bowl.lineTo(12.5, 1.5);
    bowl.cubicTo(12.5, 8, 9.5, 9.5, 8, 9.5);
    bowl.cubicTo(6.5, 9.5, 3.5, 8, 3.5, 1.5);
    p.drawPath(bowl);
    p.drawRect(QRectF(7, 9.5, 2, 3));
    p.drawRect(QRectF(4.5, 12.5, 7, 2.5));
}

// The sign is one pixel smaller than letter()'s default, to stay within the rim.
void coin(QPainter& p) {
    p.setPen(outline(kGold.darker(150)));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    letter(p, QStringLiteral("₽"), Qt::white, QRectF(0, 0, 16, 16), 10);
}

void envelope(QPainter& p) {
    p.setPen(outline(kBlue));
    p.setBrush(kPaper);
    p.drawRect(QRectF(0.5, 3.5, 15, 10));
    p.drawLine(QPointF(0.5, 3.5), QPointF(8, 9));
    p.drawLine(QPointF(15.5, 3.5), QPointF(8, 9));
}

void picture(QPainter& p) {
    p.setPen(outline(kGrey));
    p.setBrush(QColor(0xd6, 0xec, 0xff));
    p.drawRect(QRectF(0.5, 2.5, 13, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    QPainterPath hill;
    hill.moveTo(1, 12);
    hill.lineTo(5, 7);
    hill.lineTo(8, 10);
    hill.lineTo(10, 8);
    hill.lineTo(13, 12);
    hill.closeSubpath();
    p.drawPath(hill);
    p.setBrush(kGold);
    p.drawEllipse(QRectF(9, 4, 3, 3));
}

// The centre is (7, 7.5), a little left of the middle, which gives the corner marks more room.
void star(QPainter& p, const QColor& c = kPurple) {
    QPainterPath s;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer radius 6.5 and the inner 2.8.
        // The start at -90 degrees is the top, as y grows downwards: i = 0 gives (7, 1), i = 1
        // about (8.65, 5.23).
        const qreal r = i % 2 ? 2.8 : 6.5;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(7 + r * std::cos(a), 7.5 + r * std::sin(a));
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    p.setPen(outline(c.darker(140)));
    p.setBrush(c);
    p.drawPath(s);
}

// The bars differ in top and height but share the base line y = 15 (8 + 7, 4 + 11, 1 + 14); a
// change to one value needs the other changed with it.
void chart(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(2, 8, 3, 7));
    p.setBrush(kGreen);
    p.drawRect(QRectF(6.5, 4, 3, 11));
    p.setBrush(kOrange);
    p.drawRect(QRectF(11, 1, 3, 14));
}

void floppy(QPainter& p) {
    p.setPen(outline(kBlue.darker(130)));
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 4.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 9, 8, 5.5));
}

void door(QPainter& p) {
    p.setPen(outline(kGrey));
    p.setBrush(QColor(0xb0, 0x7a, 0x4a));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    // Drawn after the door, so that the shaft starts on it at x = 7 and leads out to the right.
    arrowRight(p, kRed, 8);
}

void circleArrows(QPainter& p) {
    p.setPen(outline(kGreen, 2));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The arcs cover
    // 30 to 180 and 210 to 360 degrees, leaving two gaps of 30 degrees; the short strokes below
    // sit near the start of each arc as its head.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
    p.drawLine(QPointF(12.5, 5.5), QPointF(13.5, 2.5));
    p.drawLine(QPointF(3.5, 10.5), QPointF(2.5, 13.5));
}

void house(QPainter& p) {
    p.setPen(outline(kRed.darker(130)));
    p.setBrush(kRed);
    // The roof's lower edge and the top of the walls share y = 7.5; the walls come second and
    // cover the edge where they meet.
    triangle(p, {0.5, 7.5}, {8, 1}, {15.5, 7.5});
    p.setPen(outline(kGrey));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 7.5, 11, 7));
    p.setBrush(kBlue);
    p.drawRect(QRectF(6.5, 10.5, 3, 4));
}

// The ribbons go first, because they meet at (8, 7), inside the disc, which then hides the joint.
void medal(QPainter& p) {
    p.setPen(outline(kRed, 2));
    p.drawLine(QPointF(5, 0.5), QPointF(8, 7));
    p.drawLine(QPointF(11, 0.5), QPointF(8, 7));
    p.setPen(outline(kGold.darker(150)));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(3.5, 6.5, 9, 9));
}

// The steps rise by 4 units each and all end at y = 15.5 (10.5 + 5, 6.5 + 9, 2.5 + 13).
void steps(QPainter& p) {
    p.setPen(outline(kTeal.darker(130)));
    p.setBrush(kTeal);
    p.drawRect(QRectF(0.5, 10.5, 5, 5));
    p.drawRect(QRectF(5.5, 6.5, 5, 9));
    p.drawRect(QRectF(10.5, 2.5, 5, 13));
}

void book(QPainter& p, const QColor& c) {
    p.setPen(outline(c.darker(140)));
    p.setBrush(c);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2.5, 7, 3));
}

void palette(QPainter& p) {
    p.setPen(outline(kGrey));
    p.setBrush(QColor(0xf0, 0xd8, 0xb0));
    p.drawEllipse(QRectF(0.5, 1.5, 15, 13));
    p.setPen(Qt::NoPen);
    const QColor dots[] = {kRed, kBlue, kGreen, kGold};
    const QPointF at[] = {{4.5, 5.5}, {8.5, 4}, {12, 6.5}, {11, 10.5}};
    // The count must match both arrays: dots[i] is the colour of the spot centred at at[i].
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(at[i], 1.7, 1.7);
    }
}

void film(QPainter& p) {
    p.setPen(outline(kGrey));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    triangle(p, {6, 5}, {11.5, 8}, {6, 11});
}

void gear(QPainter& p) {
    p.setPen(outline(kGrey, 3));
    // Four lines through the centre, 45 degrees apart, make eight teeth. They reach 6.5 units from
    // the centre, and the disc of radius 5 drawn over them leaves just their ends showing, so this
    // order matters.
    for (int i = 0; i < 4; ++i) {
        const qreal a = i * std::numbers::pi / 4;
        p.drawLine(QPointF(8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a)),
                   QPointF(8 - 6.5 * std::cos(a), 8 - 6.5 * std::sin(a)));
    }
    p.setPen(outline(kGrey));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

void listLines(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(c);
        // Rows are 3.5 units apart. The marker is 2.5 high and the bar 1.5, so the bar starts half
        // a unit lower and both share a centre line: 3.25 in the first row.
        p.drawRect(QRectF(1, 2 + i * 3.5, 2.5, 2.5));
        p.setBrush(kGrey);
        p.drawRect(QRectF(5, 2.5 + i * 3.5, 10, 1.5));
    }
}

void clipboard(QPainter& p) {
    p.setPen(outline(QColor(0x8a, 0x5a, 0x2a)));
    p.setBrush(QColor(0xc8, 0x96, 0x5a));
    p.drawRect(QRectF(2.5, 1.5, 11, 14));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 4.5, 7, 9));
    // The clip comes last, as it lies over the upper edge of the board.
    p.setBrush(kGrey);
    p.drawRect(QRectF(5.5, 0.5, 5, 2.5));
}

void paperclip(QPainter& p) {
    p.setPen(outline(kGrey, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(11, 5);
    clip.lineTo(11, 12);
    // Path arcs are in whole degrees, unlike drawArc, and a negative sweep runs clockwise. From
    // (11, 12) this one passes the bottom and ends at (6, 12), where the long side begins.
    clip.arcTo(QRectF(6, 9.5, 5, 5), 0, -180);
    clip.lineTo(6, 3);
    // The arc starts at (6, 2.5), half a unit above the last point; arcTo joins the two with a
    // straight line. It passes over the top and ends at (10, 2.5), for the inner end of the wire.
    clip.arcTo(QRectF(6, 0.5, 4, 4), 180, -180);
    clip.lineTo(10, 11);
    p.drawPath(clip);
}

// Built once, on the first call, and read-only afterwards. The numbers are the keys by which
// callers ask for a picture, so an entry must keep its own; 30, 43 and 44 hold nothing and give a
// null pixmap.
const std::map<int, Draw>& image1Art() {
    static const std::map<int, Draw> art = {
        {0,
         [](QPainter& p) {
             person(p, kBlue, -1, 0.9);
             plus(p);
         }},
        {1,
         [](QPainter& p) {
             sheet(p);
             arrowLeft(p, kBlue, 8);
         }},
        {2, [](QPainter& p) { floppy(p); }},
        {3, [](QPainter& p) { door(p); }},
        {4,
         [](QPainter& p) {
             page(p, kBlue);
             letter(p, QStringLiteral("W"), kBlue, QRectF(4, 6, 12, 10), 9);
         }},
        {5, [](QPainter& p) { tile(p, kGreen, QStringLiteral("X")); }},
        {6,
         [](QPainter& p) {
             folder(p);
             page(p, kGrey, true);
         }},
        {7,
         [](QPainter& p) {
             page(p, kGrey);
             plus(p);
         }},
        {8,
         [](QPainter& p) {
             page(p, kGrey);
             gear(p);
         }},
        {9, [](QPainter& p) { cup(p); }},
        {10,
         [](QPainter& p) {
             cup(p);
             plus(p);
         }},
        {11, [](QPainter& p) { coin(p); }},
        {12, [](QPainter& p) { tile(p, kBlue, QStringLiteral("i")); }},
        {13, [](QPainter& p) { tile(p, kOrange, QStringLiteral("С")); }},
        {14, [](QPainter& p) { medal(p); }},
        {15, [](QPainter& p) { house(p); }},
        {16,
         [](QPainter& p) {
             // The two figures overlap: the green one spans x -1.8 to 7 and is clipped at the left
             // edge, the blue one spans 5.2 to 14 and lies in front.
             person(p, kGreen, -3, 0.8);
             person(p, kBlue, 4, 0.8);
         }},
        {17,
         [](QPainter& p) {
             person(p, kRed);
             letter(p, QStringLiteral("T"), Qt::white, QRectF(1, 6, 14, 10), 7);
         }},
        {18, [](QPainter& p) { steps(p); }},
        {19,
         [](QPainter& p) {
             book(p, kPurple);
             star(p, kGold);
         }},
        {20, [](QPainter& p) { listLines(p, kPurple); }},
        {21, [](QPainter& p) { listLines(p, kTeal); }},
        {22, [](QPainter& p) { palette(p); }},
        {23, [](QPainter& p) { folder(p); }},
        {24, [](QPainter& p) { globe(p); }},
        {25,
         [](QPainter& p) {
             page(p, kGrey);
             medal(p);
         }},
        {26,
         [](QPainter& p) {
             folder(p, kGold);
             cup(p);
         }},
        {27,
         [](QPainter& p) {
             // Lightened so that the folder stands apart from the page, whose edge is the same
             // blue.
             folder(p, kBlue.lighter(160));
             page(p, kBlue);
         }},
        {28,
         [](QPainter& p) {
             person(p, kBlue, -1, 0.9);
             cross(p);
         }},
        {29,
         [](QPainter& p) {
             coin(p);
             pencil(p);
         }},
        {31,
         [](QPainter& p) {
             folder(p);
             picture(p);
         }},
        {32,
         [](QPainter& p) {
             clipboard(p);
             arrowRight(p, kGreen);
         }},
        {33,
         [](QPainter& p) {
             picture(p);
             arrowRight(p, kBlue);
         }},
        {34,
         [](QPainter& p) {
             floppy(p);
             arrowRight(p, kGreen);
         }},
        {35,
         [](QPainter& p) {
             cross(p, kRed);
             // cross() has fixed coordinates, so the painter is moved instead: the second cross
             // spans 3 to 9 and touches the first at (9, 9). The shift is not undone, since
             // render() gives each picture a painter of its own.
             p.translate(-6, -6);
             cross(p, kRed);
         }},
        {36,
         [](QPainter& p) {
             star(p);
             plus(p);
         }},
        {37,
         [](QPainter& p) {
             star(p);
             minus(p);
         }},
        {38,
         [](QPainter& p) {
             book(p, kPurple);
             listLines(p, kPurple);
         }},
        {39,
         [](QPainter& p) {
             listLines(p, kGrey);
             arrowRight(p, kGreen);
         }},
        {40,
         [](QPainter& p) {
             listLines(p, kGrey);
             arrowLeft(p, kRed);
         }},
        {41,
         [](QPainter& p) {
             star(p);
             pencil(p);
         }},
        {42,
         [](QPainter& p) {
             chart(p);
             arrowRight(p, kBlue);
         }},
        {45, [](QPainter& p) { film(p); }},
        {46, [](QPainter& p) { chart(p); }},
        {47, [](QPainter& p) { tile(p, kRed, QStringLiteral("Н")); }},
        {48, [](QPainter& p) { tile(p, kOrange, QStringLiteral("У")); }},
        {49, [](QPainter& p) { tile(p, kPurple, QStringLiteral("Б")); }},
        {50, [](QPainter& p) { tile(p, kGreen, QStringLiteral("+")); }},
        {51,
         [](QPainter& p) {
             envelope(p);
             // At this scale and offset the figure is about 6 units wide, x 7.8 to 13.9, and
             // stands in front of the envelope's right half.
             person(p, kGreen, 7, 0.55);
         }},
        {52,
         [](QPainter& p) {
             envelope(p);
             gear(p);
         }},
        {53, [](QPainter& p) { circleArrows(p); }},
    };
    return art;
}

// A separate numbering from image1Art(): the same index means another picture here, as 0 does.
// This set runs from 0 to 6 without gaps.
const std::map<int, Draw>& image2Art() {
    static const std::map<int, Draw> art = {
        {0,
         [](QPainter& p) {
             page(p, kBlue);
             arrowRight(p, kGreen);
         }},
        {1,
         [](QPainter& p) {
             page(p, kBlue);
             plus(p);
         }},
        {2,
         [](QPainter& p) {
             page(p, kGrey);
             cross(p);
         }},
        {3,
         [](QPainter& p) {
             page(p, kBlue);
             letter(p, QStringLiteral("W"), kBlue, QRectF(4, 6, 12, 10), 9);
         }},
        {4,
         [](QPainter& p) {
             page(p, kGrey, false);
             paperclip(p);
         }},
        {5,
         [](QPainter& p) {
             page(p, kGrey);
             // Moves just the paperclip, as the page is already painted; anything added after this
             // line would be shifted too.
             p.translate(2, 2);
             paperclip(p);
         }},
        {6, [](QPainter& p) { door(p); }},
    };
    return art;
}

QPixmap render(const std::map<int, Draw>& art, int index, int size) {
    const auto it = art.find(index);
    if (it == art.end())
        return {};
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it has to be cleared before shapes that leave
    // parts of it uncovered are drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 16 units onto the wanted size: 32 gives a factor of 2, 24 gives 1.5. The division
    // is done in double because whole numbers would turn 24 / 16 into 1.
    painter.scale(size / double(MenuPictures::kSize), size / double(MenuPictures::kSize));
    it->second(painter);
    return pixmap;
}

// A std::map is walked in key order, so the indexes come out ascending, with gaps left out.
QList<int> keys(const std::map<int, Draw>& art) {
    QList<int> out;
    for (const auto& [index, draw] : art)
        out << index;
    return out;
}

} // namespace

QList<int> MenuPictures::image1Indexes() {
    return keys(image1Art());
}
QList<int> MenuPictures::image2Indexes() {
    return keys(image2Art());
}
QPixmap MenuPictures::image1(int index, int size) {
    return render(image1Art(), index, size);
}
QPixmap MenuPictures::image2(int index, int size) {
    return render(image2Art(), index, size);
}

// Fixed at 16 pixels, so units equal pixels and no scaling is needed. The state shows twice, in
// the colour of the page's edge and in the mark: a green tick once executed, an orange triangle
// before.
QPixmap MenuPictures::execute(bool executed) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    page(p, executed ? kGreen : kGrey);
    if (executed)
        tick(p);
    else
        run(p);
    return pixmap;
}

// Belongs to neither table, so no index reaches it and the index lists do not contain it; it is
// put together from the same helpers.
QPixmap MenuPictures::diary() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    book(p, kTeal);
    pencil(p);
    return pixmap;
}

} // namespace core
