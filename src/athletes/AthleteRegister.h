#pragma once

#include "app/Settings.h"

#include <QDate>
#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
class MainHooks;
struct MainState;

// The athlete register's part of the main window: the list pane `Frame1`
// (search, status filter, counter, expiry marking and the list `ListView1`),
// the card tab, the three history tabs (`ListView3` orders, `ListView2`
// competitions, `ListView4` payments) and the toolbar's order-kind box
// `Picture3`. frmMain places these controls and forwards the register's
// operations here. The controls exist; the operations that read or write
// athletes are empty until the register is built.
class AthleteRegister : public QObject {
    Q_OBJECT
public:
    AthleteRegister(MainState& state, const db::Database& database, MainHooks& main, QObject* parent = nullptr);
    ~AthleteRegister() override;

    // List pane.
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command13 = nullptr;
    QLabel* Label15 = nullptr;
    QWidget* Picture23 = nullptr;
    QPushButton* Command11[2] = {};
    QComboBox* Combo9 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label12 = nullptr;
    QGroupBox* Frame23 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* Combo13 = nullptr;
    QCheckBox* Check9 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    // Tabs of SSTab1: the card (0) and the history lists (1 to 3).
    QWidget* cardPage = nullptr;
    QGroupBox* Frame10 = nullptr;
    QCheckBox* Check1[2] = {};
    QTreeWidget* ListView3 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QTreeWidget* ListView4 = nullptr;
    // Toolbar box, shown on the orders tab only.
    QWidget* Picture3 = nullptr;
    QComboBox* Combo8 = nullptr;

    // The expiry horizon chosen in Combo13.
    QDate horizon;
    // ID of the athlete the card shows and saves.
    QString GirlID;

    bool listIsEmpty() const;
    // The card's name box Text1(0), as named in questions.
    QString cardName() const;

    // Operations of the main window that the register carries out.
    void FillList();
    void FillCard();
    void FillCardLists();  // the card's lists and the journal's group list
    void FillOrderKinds(); // Combo8
    void SaveCard();
    void Labels();
    void DelFilters();
    void AddGirl();
    void DelGirl();
    void AddOrder();
    void AddEvent();
    void EditEvent();
    void FillEvent();
    void FillPayment();
    void ArrangeColumns(); // display order of the list columns at start-up
    void Check1_Click(int index);
    void Combo13_Click();
    // True when the sender's mail account is set (server, user and password).
    bool CheckMail() const;
    // The save command takes the selected athlete as the card to save.
    void takeSelectedAsCard();

    // The popup items of the card's lists and photo.
    void mnuEditEvent_Click();
    void mnuAddEvent_Click();
    void mnuEdlEvent_Click();
    void mnuEditOrder_Click();
    void mnuEditPayment_Click();
    void mnuPaymensAll_Click();
    void mnuPicLoad_Click();
    void mnuPicPaste_Click();
    void mnuPicCopy_Click();
    void mnuSavePhotoAs_Click();
    void mnuPicClear_Click();

    // The card fields' look: Text1(0..11), Text2(0..15), Combo1(0..4) and
    // Text4(0..lastText4) take font and colours; the date fields take the
    // font (DTPicker1 alone, or all four).
    app::Look cardLook() const;
    void setCardLook(const app::Look& look, int lastText4, bool allDates);

private:
    void buildListPane();
    void buildTabs();

    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
    app::Look m_cardLook;
};
