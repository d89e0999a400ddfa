#pragma once

#include "core/Settings.h"

#include <QDialog>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class frmMain;

// "Настроить вид": the look of the athlete list, the data tables and the card
// fields, tried on samples and put on the main window with "Применить";
// "Вернуть системные настройки" gives the main window its built-in look. The
// window stores nothing itself: the main window's close does.
class frmView : public QDialog {
    Q_OBJECT
public:
    explicit frmView(frmMain& main);

    // Copies the main window's current look into the samples.
    void GetSettings();
    void Toolbar1_ButtonClick(const QString& key);

    QToolBar* Toolbar1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* Text1_0 = nullptr;      // "Text1(0)"
    QPlainTextEdit* Text1_1 = nullptr; // "Text1(1)"
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QPushButton* Command2[3] = {};
    QPushButton* Command3[3] = {};
    QPushButton* Command4[3] = {};

private:
    void buildSamples();
    void ResetMainView();
    void ApplyListView();
    void ApplyTablesView();
    void ApplyCardView();
    void pickFont(QWidget* source, std::initializer_list<QWidget*> targets, const QString& title);
    void pickColor(QWidget* source, std::initializer_list<QWidget*> targets, bool background,
                   const QString& title);
    void setOwnToolbarFlat(bool flat);

    frmMain& m_main;
};
