/*
 * Computes places and column widths in twips from plain numbers and touches no widget. For the
 * panes it first derives the outer window size, then clamps the requested width against it, and
 * places the list pane, the grip and the right pane from that single clamped value. The column
 * functions are independent of this and need just the width of their list or grid.
 */
#include "app/MainLayout.h"

#include "attendance/JournalLayout.h"

#include <cmath>

namespace app {

int MainLayout::nearest(double v) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

double MainLayout::clampPaneWidth(double x, double outerWidth) {
    if (x < 1500)
        x = 1500;
    // Checked last so that it wins: at an outer width of 2800 a request of 1000 becomes 1500 and
    // then 1400.
    if (x > outerWidth / 2)
        x = outerWidth / 2;
    return x;
}

double MainLayout::dragBarLeft(double gripLeft, double mouseX, double outerWidth) {
    const double p = gripLeft + mouseX - 40;
    if (p < 500)
        return 500;
    if (p > outerWidth - 500)
        return outerWidth - 500;
    return p;
}

MainLayout::Panes MainLayout::panes(double requestedX, double centralWidth, double centralHeight) {
    const double w = outerWidth(centralWidth);
    const double h = outerHeight(centralHeight);
    const double top = kPaneTop - kToolbarHeight;
    Panes p;
    p.x = clampPaneWidth(requestedX, w);
    p.frame1Top = top;
    p.frame1Width = p.x;
    p.frame1Height = h - 1665;
    p.gripLeft = p.x;
    p.gripTop = p.frame1Top;
    p.gripHeight = p.frame1Height;
    p.frame2Left = p.x + 140;
    p.frame2Top = top;
    // For a central width of 12000 and x = 4980 the outer width is 12240, so this pane starts at
    // 5120, is 6810 wide and ends 70 short of the area's right edge.
    p.frame2Width = w - (p.frame1Width + 450);
    p.frame2Height = h - 1665;
    return p;
}

double MainLayout::competitionColumn(double listWidth, double currentWidth) {
    double width = currentWidth;
    // A list of 12000 gives 2600; one of 10000 gives 600, raised to 1500; below 9400 the current
    // width stays, subject to the same minimum.
    if (listWidth - 9400 >= 0)
        width = listWidth - 9400;
    return width < 1500 ? 1500 : width;
}

std::optional<double> MainLayout::orderKindColumn(double listWidth) {
    if (listWidth > 10820)
        return listWidth - 9900;
    return std::nullopt;
}

int MainLayout::gridFillerColumn(double gridWidth, double fixedPart, int count) {
    // Integer division truncates toward zero.
    return nearest(gridWidth - fixedPart) / count;
}

int MainLayout::attendanceNameColumn(double gridWidth, int visitDayCount, bool totalsRowVisible) {
    return attendance::JournalLayout::nameColumn(gridWidth, visitDayCount, totalsRowVisible);
}

} // namespace app
