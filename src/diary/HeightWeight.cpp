/*
 * Computes the reference weight for a height by stepping up from the first row of the table, and
 * paints the whole table into an image. The picture takes each number from the same calculation,
 * so the text and the drawn table cannot disagree.
 */
#include "diary/HeightWeight.h"

#include <QPainter>

namespace diary {

double HeightWeight::weight(int height) {
    // The steps add up from 120: 134 gives 16 + 14 × 0.5 = 23, and 135 adds a whole 1 to make 24.
    // A height of 120 or less skips the loop and gives 16.
    double w = 16;
    for (int h = kFirstHeight + 1; h <= height; ++h)
        w += (h >= 135 && h % 5 == 0) ? 1.0 : 0.5;
    return w;
}

QString HeightWeight::weightText(int height) {
    return QString::number(weight(height)).replace(u'.', u',');
}

QImage HeightWeight::picture() {
    constexpr int kWidth = 387, kHeight = 443, kRows = 20, kPairs = 3;
    constexpr double kHead = 33;
    // One pixel is held back from height and width so that the last outlines still fall inside the
    // image.
    const double rowHeight = (kHeight - 1 - kHead) / kRows;
    const double pairWidth = (kWidth - 1) / double(kPairs);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QColor cream(255, 242, 204), green(226, 239, 218), line(90, 90, 90);
    for (int pair = 0; pair < kPairs; ++pair) {
        const double x = pair * pairWidth;
        const double half = pairWidth / 2;
        font.setBold(true);
        p.setFont(font);
        p.setPen(line);
        p.setBrush(QColor(242, 242, 242));
        p.drawRect(QRectF(x, 0, half, kHead));
        p.drawRect(QRectF(x + half, 0, half, kHead));
        p.drawText(QRectF(x, 0, half, kHead), Qt::AlignCenter, QStringLiteral("РОСТ"));
        p.drawText(QRectF(x + half, 0, half, kHead), Qt::AlignCenter, QStringLiteral("ВЕС"));
        font.setBold(false);
        // The painter keeps its own copy of the font, so a change of weight takes effect only when
        // the font is set again.
        p.setFont(font);
        for (int r = 0; r < kRows; ++r) {
            const int height = kFirstHeight + pair * kRows + r;
            const double y = kHead + r * rowHeight;
            p.setBrush(cream);
            p.drawRect(QRectF(x, y, half, rowHeight));
            p.setBrush(green);
            p.drawRect(QRectF(x + half, y, half, rowHeight));
            p.drawText(QRectF(x, y, half, rowHeight), Qt::AlignCenter, QString::number(height));
            p.drawText(QRectF(x + half, y, half, rowHeight), Qt::AlignCenter, weightText(height));
        }
    }
    return image;
}

} // namespace diary
