#pragma once

#include <optional>
#include <vector>

namespace app {

// Where the main window puts its panes, in twips (1440 to the inch, 15 to a
// screen pixel). The numbers are those of the window's design: they take the
// window's outer size, borders, caption and menu bar included. Qt's main
// window gives us the area between the tool bar and the status bar, so the
// outer size is derived from it with the design's frame (240 twips across,
// 885 down, plus the tool bar's 360 and the status bar's 255).
class MainLayout {
public:
    static constexpr double kTwipsPerPixel = 15;
    static constexpr double kFrameAcross = 240;
    static constexpr double kFrameDown = 885;
    static constexpr double kToolbarHeight = 360;
    static constexpr double kStatusBarHeight = 255;
    static constexpr double kMinOuterWidth = 3000;
    static constexpr double kStartPaneWidth = 4980; // the grip's place when the window opens
    static constexpr double kGripWidth = 150;
    static constexpr double kPaneTop = 480; // below the tool bar, in the window's client area

    struct Panes {
        double x = 0; // the left pane's width after clamping
        double frame1Left = 60, frame1Top = 0, frame1Width = 0, frame1Height = 0;
        double gripLeft = 0, gripTop = 0, gripHeight = 0;
        double frame2Left = 0, frame2Top = 0, frame2Width = 0, frame2Height = 0;
    };

    static double outerWidth(double centralWidth) { return centralWidth + kFrameAcross; }
    static double outerHeight(double centralHeight) {
        return centralHeight + kToolbarHeight + kStatusBarHeight + kFrameDown;
    }
    // The narrowest central area that keeps the outer width at 3000.
    static double minCentralWidth() { return kMinOuterWidth - kFrameAcross; }

    // At least 1500, at most half the outer width; the upper bound wins.
    static double clampPaneWidth(double x, double outerWidth);
    // The drag bar follows the mouse (X from the grip's left) but stays 500
    // twips inside the window's left edge and its right outer edge.
    static double dragBarLeft(double gripLeft, double mouseX, double outerWidth);
    static double dragBarWidth() { return nearest(kGripWidth) / 2; }

    // The two panes and the grip for a requested pane width, in the
    // coordinates of the central area (its top is the tool bar's bottom).
    // Heights can come out negative in a low window; the caller keeps the
    // previous height then.
    static Panes panes(double requestedX, double centralWidth, double centralHeight);

    // Filler columns that stretch with their list or grid; widths in twips.
    // std::nullopt: the column keeps its width.
    static double athleteNameColumn(double listWidth) { return listWidth - 550; }
    static double competitionColumn(double listWidth, double currentWidth); // ListView2 column 1
    static std::optional<double> orderKindColumn(double listWidth);         // ListView3 column 5
    static double paymentNoteColumn(double listWidth) { return listWidth - 7440; }
    static double analysisColumn(double listWidth) { return listWidth - 7800; }
    // The stretching columns of a diary or element grid of width G: each of
    // `count` columns gets nearest(G - fixed) \ count.
    static int gridFillerColumn(double gridWidth, double fixedPart, int count);
    // The attendance grid's name column: what the day columns (300 each) and
    // the fixed columns leave, one day column less while the totals row is
    // out of sight, at least 1000.
    static int attendanceNameColumn(double gridWidth, int visitDayCount, bool totalsRowVisible);

    // Conversion to a whole number, halves to even.
    static int nearest(double v);
};

} // namespace app
