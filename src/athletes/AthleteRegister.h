#pragma once

#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/CardWindowsRelay.h"
#include "athletes/FilterMemory.h"
#include "core/Settings.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class MainHooks;
struct MainState;

namespace athletes {
class AttachedFile;
class CardActions;
class EventsTab;
class OrdersTab;
class PaymentsTab;
class PhotoBox;
} // namespace athletes

// The athlete register's part of the main window: the list pane `Frame1`
// (search, status filter, counter, expiry marking and the list `ListView1`),
// the card tab, the three history tabs (`ListView3` orders, `ListView2`
// competitions, `ListView4` payments) and the toolbar's order-kind box
// `Picture3`. frmMain places these controls and forwards the register's
// operations here (FillList, FillCard, the card's lists, SaveCard, Labels).
// The control handlers are public so the shell and the tests can raise them
// as the controls do.
class AthleteRegister : public QObject {
    Q_OBJECT
public:
    AthleteRegister(MainState& state, const db::Database& database, MainHooks& main,
                    QObject* parent = nullptr);
    ~AthleteRegister() override;

    athletes::AthleteListPanel* listPanel() const { return m_list; }
    athletes::AthleteCardPanel* cardPanel() const { return m_card; }

    // List pane (controls of listPanel()).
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
    // Tabs of SSTab1: the card (0, cardPanel()) and the history lists (1 to 3).
    QWidget* cardPage = nullptr;
    QGroupBox* Frame10 = nullptr;
    QCheckBox* Check1[2] = {};
    QTreeWidget* ListView3 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QTreeWidget* ListView4 = nullptr;
    // Toolbar box, shown on the orders tab only.
    QWidget* Picture3 = nullptr;
    QComboBox* Combo8 = nullptr;
    // The journal's group list, filled with the card's group list when the journal has one.
    QComboBox* Combo12 = nullptr;
    // The main window's status bar panels 1 to 10 (index 0 to 9), which Labels writes.
    std::array<QLabel*, 10> StatusPanels{};

    // The expiry horizon chosen in Combo13 (the hidden date of the list pane).
    QDate horizon;
    // ID of the athlete the card shows and saves.
    std::int32_t GirlID = 0;
    std::array<std::int16_t, 11> OldIndex{};
    bool PhotoChanged = false;
    std::optional<QByteArray> PhotoData; // what SaveCard stores while PhotoChanged is set

    // The filter window's remembered choices (the list pane's hidden fields).
    athletes::FilterMemory filterMemory;
    // The filter window's expiry conditions while they are on; the card marks
    // by them and the status bar shows them.
    struct ExpiryFilter {
        std::optional<QDate> certificate;
        std::optional<QDate> insurance;
        std::optional<QDate> grade;
    } expiryFilter;

    bool listIsEmpty() const;
    // The card's name box Text1(0), as named in questions.
    QString cardName() const;
    // The list's selected athlete (0 for none), and selecting one by ID
    // without loading the card.
    std::int64_t selectedId() const;
    bool selectById(std::int64_t id);

    // Operations of the main window that the register carries out.
    void FillList();
    void FillCard();
    void FillCardLists();  // the card's lists and the journal's group list
    void FillOrderKinds(); // Combo8
    // Stores the card into the athlete GirlID. False when the card was refused
    // (a message says why) or could not be written; the card stays changed then.
    bool SaveCard();
    // The question before the card's edits are left. False only when the user
    // wanted them saved and they could not be: the caller then stays.
    bool AskSaveCard();
    void Labels();
    void MakeClearMarks(int ind);
    void DelFilters();
    // DelFilters without its refill, for a caller that fills the list itself
    // right after: a section switch would otherwise build the list twice.
    void clearFilters();
    // The list pane's reset button: the save guard, then DelFilters.
    void ResetFilter();
    // The filter window, after the save guard; the list follows when it is applied.
    void OpenFilter();
    void AddGirl();
    void DelGirl();
    void AddOrder();
    void AddEvent();
    void EditEvent();
    void FillEvent();
    void FillOrders();
    void FillPayment();
    void AddPayment();
    // The windows of other subsystems that the card's lists and buttons open.
    void setCardWindows(CardWindows* windows) { m_windows.setTarget(windows); }
    athletes::OrdersTab* ordersTab() const { return m_orders.get(); }
    athletes::EventsTab* eventsTab() const { return m_events.get(); }
    athletes::PaymentsTab* paymentsTab() const { return m_payments.get(); }
    athletes::PhotoBox* photoBox() const { return m_photo; }
    athletes::CardActions* cardActions() const { return m_actions.get(); }
    void ArrangeColumns(); // display order of the list columns at start-up
    // True when the sender's mail account is set (server, user and password).
    bool CheckMail() const;
    // The save command takes the selected athlete as the card to save.
    void takeSelectedAsCard();

    // Control events.
    void Combo9_Click();
    void Check9_Click();
    void Combo13_Click();
    void ListView1_ItemClick();
    void ListView1_ItemCheck(QTreeWidgetItem* row);
    void ListView1_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    void Text3_GotFocus();
    void Text3_KeyUp(int key);
    void Command13_Click();
    void Combo1_GotFocus(int index);
    void Combo1_Click(int index);
    void Check1_Click(int index);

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
    core::Look cardLook() const;
    void setCardLook(const core::Look& look, int lastText4, bool allDates);

signals:
    // A right click on the list: the shell shows its popup, the items that
    // need an athlete enabled only while the list has rows.
    void listPopupRequested(bool hasRows, const QPoint& globalPos);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildTabs();
    void connectCardActions();
    void connectList();
    void connectCard();
    bool SavePending();
    void selectRow(QTreeWidgetItem* row);
    void setRowTick(QTreeWidgetItem* row, bool ticked);
    void resortList();
    void colourNameBox();
    void offerOrder(const QString& question);
    // A name just added in a reference book opened from the card's shortcut.
    void showAddedName(int list, const QString& name, std::int64_t athlete);
    void setStatusPanel(int panel, const QString& text);
    void guarded(const std::function<void()>& handler);

    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
    athletes::AthleteListPanel* m_list;
    athletes::AthleteCardPanel* m_card;
    core::Look m_cardLook;
    CardWindowsRelay m_windows;
    std::unique_ptr<athletes::OrdersTab> m_orders;
    std::unique_ptr<athletes::EventsTab> m_events;
    std::unique_ptr<athletes::PaymentsTab> m_payments;
    std::unique_ptr<athletes::CardActions> m_actions;
    athletes::PhotoBox* m_photo = nullptr;
    athletes::AttachedFile* m_personalFile = nullptr;
    athletes::AttachedFile* m_contract = nullptr;
    bool m_listBusy = false;        // the list is changed from code: its signals are not the user's
    bool m_selectedByPress = false; // the mouse press being released moved the selection
    int m_horizonIndex = 0;         // the horizon list's position the marks were last painted by
};
