/*
 * Applies MainLayout's twip results to the widgets in pixels and runs the splitter drag.
 * SizeControls stores the clamped pane width in m_gripLeft, and the next drag starts from there.
 * During a drag the bar's position is kept in its "leftTwips" property: a press sets it, moves
 * update it, and the release hands it to SizeControls as the requested width.
 */
#include "app/PaneLayout.h"

#include "app/MainLayout.h"
#include "app/SplitterGrip.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "diary/elements/ElementsPanel.h"

#include <QGroupBox>

namespace app {
namespace {
constexpr double kTw = MainLayout::kTwipsPerPixel;

int px(double twips) {
    return qRound(twips / kTw);
}

// Sets what a computed place allows: a negative width or height is not
// applied, the control keeps its previous one.
void place(QWidget* w, double left, double top, double width, double height) {
    // The old size is already in pixels and so goes back without conversion.
    const QRect old = w->geometry();
    w->setGeometry(px(left), px(top), width < 0 ? old.width() : px(width),
                   height < 0 ? old.height() : px(height));
}
} // namespace

// The window owns this object as its QObject parent. MainFrame::build must have created the grip
// before, since its signals are connected here.
PaneLayout::PaneLayout(frmMain& window)
    : QObject(&window), w(window), m_gripLeft(MainLayout::kStartPaneWidth) {
    connect(w.imgSplitter, &SplitterGrip::pressed, this, &PaneLayout::splitterPressed);
    connect(w.imgSplitter, &SplitterGrip::moved, this, &PaneLayout::splitterMoved);
    connect(w.imgSplitter, &SplitterGrip::released, this, &PaneLayout::splitterReleased);
}

void PaneLayout::SizeControls(double x) {
    w.hookGrids(false);
    // Minimised: nothing is placed and the grids stay unhooked until the
    // window is laid out again.
    if (w.isMinimized() || w.centralArea->height() <= 0)
        return;
    const auto p = MainLayout::panes(x, w.centralArea->width() * kTw, w.centralArea->height() * kTw);
    // Stores the width after clamping, not x, so the next drag starts where the grip really
    // stands.
    m_gripLeft = p.x;
    place(w.athletes().Frame1, p.frame1Left, p.frame1Top, p.frame1Width, p.frame1Height);
    place(w.imgSplitter, p.gripLeft, p.gripTop, MainLayout::kGripWidth, p.gripHeight);
    place(w.Frame2, p.frame2Left, p.frame2Top, p.frame2Width, p.frame2Height);
    w.elements().Pict_position();
    w.hookGrids(true);
}

void PaneLayout::splitterPressed() {
    // The bar is 75 twips (5 pixels) wide and 20 twips shorter than the grip: a grip of 300 pixels
    // gives 4480 twips, or 299 pixels.
    place(w.picSplitter, m_gripLeft, w.imgSplitter->y() * kTw, MainLayout::dragBarWidth(),
          w.imgSplitter->height() * kTw - 20);
    // The property keeps the exact twips, which the pixel position would lose: 4990 is drawn at
    // pixel 333, and that reads back as 4995.
    w.picSplitter->setProperty("leftTwips", m_gripLeft);
    w.picSplitter->show();
    w.picSplitter->raise();
    m_splitterMoving = true;
}

void PaneLayout::splitterMoved(int xPixels) {
    if (!m_splitterMoving)
        return;
    // m_gripLeft stays fixed during the drag, so the offset counts from the same origin each time:
    // 4980 and 20 pixels give 4980 + 300 - 40 = 5240.
    const double left = MainLayout::dragBarLeft(m_gripLeft, xPixels * kTw,
                                                MainLayout::outerWidth(w.centralArea->width() * kTw));
    w.picSplitter->setProperty("leftTwips", left);
    w.picSplitter->move(px(left), w.picSplitter->y());
}

void PaneLayout::splitterReleased() {
    // Without a move the property still holds the width from the press. The bar can stop at 500,
    // but the pane is clamped separately, so it may end up away from where the bar was released.
    SizeControls(w.picSplitter->property("leftTwips").toDouble());
    w.picSplitter->hide();
    m_splitterMoving = false;
}

} // namespace app
