#pragma once

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class QAction;
class QMenu;
struct MainState;

// The host of every shared popup menu and of the menu pictures; never shown.
// A window that owns a popup sets the enabled state of its items, then shows
// it here with PopupMenu, which returns only after the menu has closed and
// the chosen item's handler has run. The owner connects each item to its own
// operation named after the item (`mnuDelGirl` to `mnuDelGirl_Click`) once,
// when the owner is created. The attendance marks popup needs no owner: its
// items leave the chosen mark in `PicIndex` (0 to 3, 5 to remove the mark).
class frmMenuPic : public QWidget {
    Q_OBJECT
public:
    struct Item {
        const char* name;
        const char* caption; // "-" for a separator
        int pictureSet;      // 1: Image1, 2: Image2, 0: none
        int picture;
    };
    struct Popup {
        const char* name;
        std::vector<Item> items;
    };
    static const std::vector<Popup>& popups();

    explicit frmMenuPic(MainState& state);

    QMenu* popup(const QString& name) const;
    QAction* item(const QString& name) const;
    QPixmap Image1(int index) const;
    QPixmap Image2(int index) const;

    void PopupMenu(QMenu* menu, const QPoint& at = QCursor::pos());
    void PopupMenu(const QString& name, const QPoint& at = QCursor::pos());

private:
    MainState& m_state;
};
