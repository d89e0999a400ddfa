#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace orders {

class ExecuteToggle;

// The controls of the register of saved orders, each with the name it has
// always had (member and objectName; an indexed control "Option1(0)"),
// built and placed by `build`. The window wires them.
struct OpenOrderControls {
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuMakeOrder = nullptr;
    QAction* mnuClipOrder = nullptr;
    QAction* mnuView = nullptr;
    QAction* mnuExit = nullptr;

    // The tool bar's buttons are actions named by their keys ("tlbOpen" ...).
    QToolBar* Toolbar1 = nullptr;
    QCheckBox* Check2 = nullptr;     // "Использовать бланк приказа"
    ExecuteToggle* Check1 = nullptr; // execute / cancel

    QWidget* Picture2 = nullptr; // the filter strip
    QWidget* Picture3 = nullptr;
    QLabel* Label19 = nullptr;
    QComboBox* Combo1 = nullptr; // kind filter
    QWidget* Picture4 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr; // search
    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 3> Option1{}; // status filter

    QWidget* content = nullptr; // holds the frames and the splitter
    QGroupBox* Frame1 = nullptr;
    QTreeWidget* ListView1 = nullptr; // the orders, 20 cells
    QGroupBox* Frame2 = nullptr;
    QTreeWidget* ListView2 = nullptr; // the lines of the current order
    QLabel* Label3 = nullptr;         // athletes in the current order
    QWidget* imgSplitter = nullptr;
    QFrame* picSplitter = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel1 = nullptr;

    void build(QDialog* window);
    // The width (in pixels) of the orders frame whose list shows its columns
    // up to the date whole, as the column rule places them.
    int ordersFrameShowingDates() const;

private:
    void buildMenu(QDialog* window);
    void buildToolbar(QDialog* window);
    void buildStrip(QDialog* window);
    void buildLists();
};

} // namespace orders
