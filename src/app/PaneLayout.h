#pragma once

#include <QObject>

class frmMain;
class QWidget;

namespace app {

// The placing of the main window's two panes and the splitter between them:
// `SizeControls` on every change of the window's size and at the end of a
// drag, and the drag itself (the grey bar follows the mouse, the panes stay
// until the button is released). The twip arithmetic is MainLayout's.
class PaneLayout : public QObject {
    Q_OBJECT
public:
    explicit PaneLayout(frmMain& window);

    void SizeControls(double x);
    // The left pane's width, in twips (the grip's left).
    double paneWidth() const { return m_gripLeft; }

    void splitterPressed();
    void splitterMoved(int xPixels);
    void splitterReleased();

private:
    frmMain& w;
    double m_gripLeft = 0;
    bool m_splitterMoving = false;
};

} // namespace app
