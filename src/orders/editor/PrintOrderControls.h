#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace orders {

class EditorSplitter;
class ExecuteToggle;

// The controls of the order editor, each with the name it has always had
// (member and objectName; an indexed control "Combo2(0)"), built and laid
// out by `build`. The window wires them.
struct PrintOrderControls {
    // Menu "Файл" and the two menus that are never shown.
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuWord = nullptr;
    QAction* mnuOpen = nullptr;     // hidden
    QAction* mnuNewOrder = nullptr; // hidden
    QAction* mnuClip = nullptr;
    QAction* mnuOpenClip = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuWriteChanges = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuPopup1 = nullptr;
    QMenu* mnuPopup2 = nullptr;
    QAction* mnuToOrder = nullptr;
    QAction* mnuDelFrmOrder = nullptr;
    QAction* mnuClear = nullptr;

    // Tool bar: the buttons are actions named by their keys ("tlbSave" ...).
    QToolBar* Toolbar1 = nullptr;
    QCheckBox* Check1 = nullptr; // "Использовать бланк"
    QLabel* Label11 = nullptr;
    QComboBox* Combo8 = nullptr; // document kind
    QLabel* Label17 = nullptr;
    ExecuteToggle* Check2 = nullptr; // the execute toggle
    QPushButton* Command1 = nullptr; // "Сохранить (приказ не сохранен)", over Check2

    // Header.
    QComboBox* Combo1 = nullptr; // order kind
    QLineEdit* Text2 = nullptr;  // number
    QDateEdit* DTPicker1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLineEdit*, 2> Text3{}; // signatory's position and name
    QPlainTextEdit* Text4 = nullptr;   // "Приказ о:"
    QPlainTextEdit* Text5 = nullptr;   // "Основание:"
    QComboBox* Combo6 = nullptr;       // the expulsion reasons, over Text5

    // Paragraph parameters and their companion lists (only 0 and 3 of Combo3,
    // 1 and 2 of Combo5 exist).
    std::array<QComboBox*, 5> Combo2{};
    std::array<QComboBox*, 4> Combo3{};
    std::array<QComboBox*, 3> Combo5{};
    QComboBox* Combo4 = nullptr; // hidden: the to group's training stage
    QComboBox* Combo7 = nullptr; // hidden: the from group's name for expulsions
    QDateEdit* DTPicker2 = nullptr;
    QGroupBox* Frame13 = nullptr;
    QLabel* Label16 = nullptr;
    QComboBox* Combo9 = nullptr;     // training base
    QLineEdit* Text7 = nullptr;      // hidden: the attached file's path
    QLabel* Image1 = nullptr;        // hidden: the letterhead picture for the document
    QPlainTextEdit* Text1 = nullptr; // paragraph text

    // The section's athletes.
    QGroupBox* athletesFrame = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text6 = nullptr;             // search
    std::array<QToolButton*, 7> Command2{}; // 0, 1, 2, 5 and 6 exist
    QLabel* Label10 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QWidget* optionsRow = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr; // marked
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr; // listed

    // Splitter and the order list.
    QWidget* lowerArea = nullptr;
    EditorSplitter* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    QGroupBox* orderFrame = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label12 = nullptr; // athletes in the order

    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 4> Panels{};

    // The order list's columns: the text, then 1 to 18.
    static constexpr int kOrderColumns = 19;
    // The athlete list's columns.
    enum AthleteColumn { Name = 0, Year, Birth, Group, Coach, Grade, Key, Number, DayNumber };

    void build(QDialog* window);
};

} // namespace orders
