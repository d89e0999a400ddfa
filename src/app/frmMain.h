#pragma once

#include "app/SubsystemCalls.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/Settings.h"
#include "platform/db/Database.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class AthleteRegister;
class CardWindows;
class AttendancePanel;
class DiaryPanel;
class ElementsPanel;
class MainCommands;
class SplitterGrip;
class frmMenuPic;
namespace core {
class LazyTabs;
}
namespace app {
class DataFileSession;
class MainDiaryLinks;
class MainElementPages;
class PaneLayout;
class SectionSwitch;
} // namespace app

// The main window: the program starts by loading it and ends when it closes.
// It holds the shared state and the panels of the subsystems that live in it,
// runs the start-up and the shutdown, and forwards the operations other
// windows call. Its parts sit beside it: MainFrame builds the tool bar, the
// panes, the tab set and the status bar; SectionSwitch the section list and
// its switch; PaneLayout the splitter and the placing of the panes;
// MainSettingsIO the settings read at start and written at close; MainPopups
// the popup items' targets; DataFileSession the data file's opening and the
// mark of a run. The windows of other subsystems are reached through
// SubsystemCalls.
//
// The card tab is built at start-up; the other tabs of SSTab1, the diary's
// pages and the attendance journal when first shown or first needed.
class frmMain : public QMainWindow, public MainHooks {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up. `arguments` is the program's command line. False when the
    // data file could not be opened: the window is then not to be shown.
    bool Form_Load(const QStringList& arguments);

    MainState& state() { return m_state; }
    const db::Database& database() const { return m_db; }
    db::Database& database() { return m_db; }
    AthleteRegister& athletes() { return *m_athletes; }
    DiaryPanel& diary() { return *m_diary; }
    ElementsPanel& elements() { return *m_elements; }
    AttendancePanel& attendance() { return *m_attendance; }
    SubsystemCalls& calls() { return *m_calls; }
    void setCalls(std::unique_ptr<SubsystemCalls> calls);
    // The popup host, loaded when first used.
    frmMenuPic& menuPic();
    // SSTab1's pages as they are built.
    core::LazyTabs& tabs() { return *m_tabs; }

    // Operations other windows call to refresh the main window.
    void FillList() override;
    void FillCard() override;
    void FillCombo() override;
    void SaveCard() override;
    void AskSaveCard() override;
    void Labels() override;
    void SetClubName() override;
    void MyCaption() override;
    void FillEvent() override;
    void FillOrders() override;
    void FillPayment() override;
    void FillDiaryEvents() override;
    void FillDiary() override;
    void SaveDiaryPending() override;
    void FillCombo7() override;
    void FormatFlexGrid5() override;
    void ToExcelVisits() override;
    void CheckLV1() override;
    void AddOrder() override;
    void DelFilters() override;

    // The section switch: the user picked a section in Combo2.
    void Combo2_Click();
    void GetSettings();
    void SaveSettings();
    // The data file upgrade of the start-up.
    void CheckBases();
    void LoadPic_mnu();
    // Places the panes for a left pane `x` twips wide (clamped here).
    void SizeControls(double x);
    double paneWidth() const;
    // Takes the mouse-wheel hook off the five grids, or puts it back on the
    // grids built so far; a grid built later takes the state then.
    void hookGrids(bool hook);

    // Targets of the popup items and the commands shared by menu and toolbar.
    void LoadList();
    void mnuLoadList_Click();
    void mnuAddGirl_Click();
    void mnuDelGirl_Click();
    void mnuToWordCard_Click();
    void mnuToExcelEvent_Click();
    void mnuToExcelOrders_Click();
    void mnuToExcelPayment_Click();
    MainCommands& commands() { return *m_commands; }

    // The looks of the athlete list, the data tables and the card, as the
    // appearance window shows and sets them.
    core::Look listLook() const;
    void setListLook(const core::Look& look);
    core::Look tablesLook() const;
    void setTablesLook(const core::Look& look);
    bool toolbarFlat() const { return m_toolbarFlat; }
    void setToolbarFlat(bool flat);

    // Controls of the frame.
    QToolBar* Toolbar1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label23 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Command12 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    SplitterGrip* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QLabel* StatusPanels[10] = {};
    QWidget* centralArea = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void wirePanels();
    void tabShown(int tab);
    void showStartupError(int number, const QString& description);
    void showUpdateNotice(const QStringList& arguments);
    void Form_Unload();

    MainState m_state;
    db::Database m_db;
    std::unique_ptr<SubsystemCalls> m_calls;
    AthleteRegister* m_athletes = nullptr;
    ElementsPanel* m_elements = nullptr;
    DiaryPanel* m_diary = nullptr;
    AttendancePanel* m_attendance = nullptr;
    core::LazyTabs* m_tabs = nullptr;
    std::unique_ptr<MainCommands> m_commands;
    std::unique_ptr<CardWindows> m_cardWindows;
    std::unique_ptr<app::MainDiaryLinks> m_diaryLinks;
    std::unique_ptr<app::MainElementPages> m_elementPages;
    std::unique_ptr<app::SectionSwitch> m_sections;
    std::unique_ptr<app::PaneLayout> m_layout;
    std::unique_ptr<app::DataFileSession> m_dataFile;
    std::unique_ptr<frmMenuPic> m_menuPic;
    bool m_toolbarFlat = true;
    bool m_gridsHooked = false;
    int m_listFills = 0; // lists built through FillList, so start-up builds it once
    bool m_unloaded = false;
};
