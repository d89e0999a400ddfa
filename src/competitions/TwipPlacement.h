#pragma once

#include <QRect>
#include <QWidget>

#include <cmath>

namespace competitions {

// Places controls by twips, as the competition windows lay themselves out
// (15 twips to a pixel).
class TwipPlacement {
public:
    static constexpr double kTwipsPerPixel = 15;

    static int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
    static double twips(int pixels) { return pixels * kTwipsPerPixel; }
    // A size below zero is not applied: the control keeps its own.
    static void place(QWidget* w, double left, double top, double width, double height) {
        if (!w)
            return;
        const QRect old = w->geometry();
        w->setGeometry(px(left), px(top), width < 0 ? old.width() : px(width),
                       height < 0 ? old.height() : px(height));
    }
};

} // namespace competitions
