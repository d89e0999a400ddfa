#pragma once

#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteStatusBar.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct MainState;
class MainHooks;
class QComboBox;
class QTreeWidgetItem;

namespace athletes {

// The athlete register as it lives in the main window: the athlete list, the
// athlete card and the status bar, and the main window's operations on them
// (FillList, FillCard, FillCombo, SaveCard, AskSaveCard, Labels) that frmMain
// forwards here. The handlers are public so the shell can raise them as the
// controls do.
class AthleteRegister : public QObject {
    Q_OBJECT
public:
    AthleteRegister(const db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent);

    AthleteListPanel* listPanel() const { return m_list; }
    AthleteCardPanel* cardPanel() const { return m_card; }
    AthleteStatusBar* statusBar() const { return m_status; }

    // The list rebuilt for the section, the status and the filter; its first
    // athlete on the card.
    void FillList();
    // The card of the selected athlete, discarding what it showed.
    void FillCard();
    // The card's reference lists (and the shell's lists that were handed over).
    void FillCombo();
    // Stores the card into the athlete GirlID. False when the card was refused
    // (a message says why) or could not be written; the card stays changed then.
    bool SaveCard();
    // The question before the card's edits are left. False only when the user
    // wanted them saved and they could not be: the caller then stays.
    bool AskSaveCard();
    void Labels();
    void MakeClearMarks(int ind);
    // The new-athlete window, after the save guard.
    void AddGirl();

    // The list's selected athlete (0 for none) and a way to select one by ID
    // without loading the card.
    std::int64_t selectedId() const;
    bool selectById(std::int64_t id);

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

    // State of the main window that only the register uses.
    std::int32_t GirlID = 0;
    bool PhotoChanged = false;
    std::optional<QByteArray> PhotoData; // what SaveCard stores while PhotoChanged is set
    std::array<std::int16_t, 11> OldIndex{};
    bool JournalFilling = false;

    // The filter window's expiry conditions while they are on; the card marks
    // by them and the status bar shows them.
    struct ExpiryFilter {
        std::optional<QDate> certificate;
        std::optional<QDate> insurance;
        std::optional<QDate> grade;
    } expiryFilter;

    // The shell's lists that FillCombo fills besides the card's, when the
    // shell hands them over, and its section switch.
    struct ShellLists {
        QComboBox* Combo2 = nullptr;    // sections
        QComboBox* Combo8 = nullptr;    // order kinds
        QComboBox* Combo12 = nullptr;   // attendance journal's groups
        QComboBox* Combo7_1 = nullptr;  // element set kinds
        std::function<void()> Combo2_Click;
    } shell;

signals:
    // A right click on the list: the shell shows its popup, the items that
    // need an athlete enabled only while the list has rows.
    void listPopupRequested(bool hasRows, const QPoint& globalPos);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool SavePending();
    QTreeWidgetItem* rowById(std::int64_t id) const;
    int selectedPosition() const;
    void selectRow(QTreeWidgetItem* row);
    void setRowTick(QTreeWidgetItem* row, bool ticked);
    void resortList();
    void colourNameBox();
    void connectCard();
    void offerOrder(const QString& question);

    const db::Database& m_db;
    MainState& m_state;
    MainHooks& m_hooks;
    AthleteListPanel* m_list;
    AthleteCardPanel* m_card;
    AthleteStatusBar* m_status;
    bool m_listBusy = false;         // the list is changed from code: its signals are not the user's
    bool m_selectedByPress = false;  // the mouse press being released moved the selection
};

} // namespace athletes
