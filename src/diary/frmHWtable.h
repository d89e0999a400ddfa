#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class frmMenuPic;

namespace diary {

// "Соотношение рост-вес для гимнасток": the fixed reference picture of height
// against weight, which the button, the picture's popup and the hidden menu
// copy to the clipboard as a bitmap.
class frmHWtable : public QDialog {
    Q_OBJECT
public:
    // `menus` shows the picture's popup; without it there is none.
    explicit frmHWtable(frmMenuPic* menus, QWidget* parent = nullptr);
    static void showModal(frmMenuPic* menus, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr; // "Закрыть"
    QPushButton* Command2 = nullptr; // "Копировать в буфер"
    QMenu* mnuPopUp = nullptr;       // hidden: "Копировать"

    void mnuCopy_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmMenuPic* m_menus;
};

} // namespace diary
