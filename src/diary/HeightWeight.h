#pragma once

#include <QImage>
#include <QString>

namespace diary {

// The reference table of height against weight for gymnasts that the window
// "Соотношение рост-вес для гимнасток" shows: heights 120 to 179 in three
// column pairs "РОСТ" / "ВЕС". The weight is 16 at 120 and grows by 0.5 per
// unit of height, by 1 instead at each height from 135 on that is a multiple
// of 5 (24 at 135, 33 at 150, 50 at 179).
class HeightWeight {
public:
    static constexpr int kFirstHeight = 120;
    static constexpr int kLastHeight = 179;
    static double weight(int height);
    // "16,5": halves with a decimal comma.
    static QString weightText(int height);
    // The picture of the table, 387 x 443 pixels.
    static QImage picture();
};

} // namespace diary
