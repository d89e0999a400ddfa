#pragma once

#include <QColor>
#include <QPixmap>

#include <array>

namespace attendance {

// The journal's own 16 x 16 pictures, drawn at run time: the four marks
// (Image1(0) a green check mark, Image1(1) a medical worker, Image1(2) a
// green circle with a minus, Image1(3) a red bar), the grey sample of an
// inactive day (Image1(4)) and the sum sign of the totals row (Image9).
// The journal draws them once and hands the same pixmaps out after.
class VisitPictures {
public:
    static constexpr int kSize = 16;
    static constexpr int kLegend = 5;

    VisitPictures();

    // Image1(0) to Image1(4); a null pixmap for any other index.
    const QPixmap& Image1(int index) const;
    const QPixmap& Image9() const { return m_sum; }

    // The background of a day outside the athlete's period of activity (the
    // scroll-bar grey) and of the totals (the 3-D light grey).
    static QColor inactiveShade();
    static QColor totalsShade();

private:
    std::array<QPixmap, kLegend> m_legend;
    QPixmap m_sum;
    QPixmap m_none;
};

} // namespace attendance
