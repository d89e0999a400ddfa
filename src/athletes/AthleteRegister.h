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
#include <bitset>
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
class RegisterCard;
class RegisterFilters;
class RegisterList;
class RegisterWiring;
} // namespace athletes

// The athlete register's part of the main window: the list pane `Frame1`
// (search, status filter, counter, expiry marking and the list `ListView1`),
// the card tab, the three history tabs (`ListView3` orders, `ListView2`
// competitions, `ListView4` payments) and the toolbar's order-kind box
// `Picture3`. frmMain places these controls and forwards the register's
// operations here. The work is done by its parts: RegisterList (the list),
// RegisterCard (the card, its lists and the status bar), RegisterFilters (the
// filter) and RegisterWiring (the connections); this class holds the controls
// and the state they share, and keeps the operations under their names so
// the shell and the tests raise them as the controls do.
class AthleteRegister : public QObject {
    Q_OBJECT
public:
    AthleteRegister(MainState& state, const db::Database& database, MainHooks& main,
                    QObject* parent = nullptr);
    ~AthleteRegister() override;

    athletes::AthleteListPanel* listPanel() const { return m_list; }
    athletes::AthleteCardPanel* cardPanel() const { return m_card; }
    athletes::RegisterList& list() const { return *m_listPart; }
    athletes::RegisterCard& card() const { return *m_cardPart; }
    athletes::RegisterFilters& filters() const { return *m_filters; }
    MainState& state() const { return m_state; }
    const db::Database& database() const { return m_db; }
    MainHooks& hooks() const { return m_main; }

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
    // The main window's status bar panels 1 to 10 (index 0 to 9), which Labels writes.
    std::array<QLabel*, 10> StatusPanels{};
    // Where the section's groups go besides the card's list: the attendance
    // journal's group list.
    std::function<void(const QStringList&)> journalGroups;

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
    void DelFilters();
    void clearFilters();
    void AddGirl();
    void DelGirl();
    void AddOrder();
    void AddEvent();
    void EditEvent();
    void FillEvent();
    void FillOrders();
    void FillPayment();
    void AddPayment();
    // The tab of SSTab1 in front. From the first call on, a history list is
    // filled only while its tab is in front, and when its tab comes to the
    // front after its athlete changed; before, each fill fills at once.
    void setShownTab(int tab);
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

    // The controls' events are raised on the parts (list(), card(),
    // filters()), the popup items on the tabs and the photo box.

    // The card fields' look: Text1(0..11), Text2(0..15), Combo1(0..4) and
    // Text4(0..lastText4) take font and colours; the date fields take the
    // font (DTPicker1 alone, or all four).
    core::Look cardLook() const;
    void setCardLook(const core::Look& look, int lastText4, bool allDates);

    // Runs a handler; a failure of the data file ends the action, never the program.
    void guarded(const std::function<void()>& handler);

signals:
    // A right click on the list: the shell shows its popup, the items that
    // need an athlete enabled only while the list has rows.
    void listPopupRequested(bool hasRows, const QPoint& globalPos);

private:
    enum HistoryTab { Orders = 1, Events = 2, Payments = 3 };
    void buildTabs();
    void buildPhoto();
    // Fills the history list of `tab` now, or when its tab comes to the front.
    void fillHistory(HistoryTab tab);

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
    athletes::RegisterList* m_listPart = nullptr;
    athletes::RegisterCard* m_cardPart = nullptr;
    athletes::RegisterFilters* m_filters = nullptr;
    athletes::RegisterWiring* m_wiring = nullptr;
    std::optional<int> m_shownTab;
    std::bitset<4> m_historyStale; // by HistoryTab
};
