#pragma once

#include "competitions/CompetitionContext.h"
#include "competitions/EventStore.h"
#include "competitions/GradeLadder.h"
#include "competitions/frmEventsAll.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class frmMenuPic;

namespace athletes {
class HistoryListView;
}

namespace competitions {

class ParticipantsList;
class SplitterHandle;

// The competition editor: a new competition of the current section
// (MainState::toAdd) or the stored one MainState::EventNumber, with its
// name, city, level and dates and its participants, picked from the
// section's athletes. It saves the competition, opens the result window of
// a participant and starts the competition's documents.
class frmEventEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmEventEdit(Context context, QWidget* parent = nullptr);
    ~frmEventEdit() override;
    static void showModal(Context context, QWidget* parent = nullptr);

    // The list window that opened the editor; a save refills its lists.
    void setListWindow(frmEventsAll* window) { m_listWindow = window; }

    void FillList();
    void Numeration();
    void FillSB();
    void LoadEvent();
    // True when the competition was stored: MainState::toAdd is then false,
    // EventNumber its key, and the new participants' keys are in the list.
    // On failure the user was told and nothing of the editor changed.
    bool SaveEvent();
    void SizeControls(double x);
    void mnuEventIn_Click();
    void mnuEventOut_Click();
    void mnuRes_Click();
    void Labels();
    void EventReq();
    void EventCard();
    void UnloadList();
    // The team's representatives of the competition, saved first when it is
    // new or changed.
    void EventRep();

    // What the window was given: the documents read the data file and the state through it.
    const Context& context() const { return m_ctx; }

    // Control events the tests and the popups raise as the controls do.
    void Command2_Click(int index);
    void Toolbar1_ButtonClick(const QString& key);
    void ListView1_DblClick();
    void Text6_KeyUp(int key);
    void ListView1_ColumnClick(int column);

    bool EventChanged = false;

    // Controls, named as the window has always named them.
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuSaveEvent = nullptr;
    QAction* mnuEventCard = nullptr;
    QAction* mnuReq = nullptr;
    QAction* mnuUnload = nullptr;
    QAction* mnuEventRep = nullptr;
    QAction* mnuExit = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QWidget* Picture3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    std::array<QDateEdit*, 2> DTPicker1{};
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QToolButton*, 7> Command2{}; // 0 add, 1 untick all, 2 clear, 6 remove
    QLabel* Label4 = nullptr;
    QLineEdit* Text6 = nullptr;
    athletes::HistoryListView* ListView1 = nullptr;
    QWidget* Frame11 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QLabel* Label15 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* Label12 = nullptr;
    ParticipantsList* ListView2 = nullptr;
    SplitterHandle* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    core::ElidingStatusBar* StatusBar1 = nullptr;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildHeader();
    void buildAthletes();
    void buildParticipants();
    void connectControls();
    void Form_Load();
    void Form_Resize();
    // The least widths, in twips, at which each pane shows its controls
    // without overlapping them, and the window's least width.
    double leftPaneLeast() const;
    double rightPaneLeast() const;
    double leastWidth() const;
    void headerEdited(bool statusLine);
    void boldRow(QTreeWidgetItem* row);
    void untick(QTreeWidgetItem* row);
    void ListView1_ItemCheck(QTreeWidgetItem* row);
    bool askSave(const QString& question);
    bool nameIsBlank();
    void guarded(const std::function<void()>& action);
    frmMenuPic& menus();
    EventHeader header() const;

    Context m_ctx;
    std::unique_ptr<frmMenuPic> m_ownMenus;
    QPointer<frmEventsAll> m_listWindow;
    QWidget* m_form = nullptr;
    GradeLadder m_ladder;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    double m_splitterLeft = 7400;
    bool m_dragging = false;
    bool m_loading = false;
    bool m_quiet = false;
};

} // namespace competitions
