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
namespace app {
class MainDiaryLinks;
class MainElementPages;
} // namespace app

// The main window: the program starts by loading it and ends when it closes.
// It holds the shared state, the tool bar with the section list, the athlete
// list pane and the tab set of the athlete's data, lays them out, and offers
// every command. The athlete register, the diary, the elements and the
// attendance journal keep their own controls in panels that it places and
// forwards to; the windows of other subsystems are reached through
// SubsystemCalls.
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
    double paneWidth() const { return m_gripLeft; }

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    void buildStatusBar();
    void connectPopups();
    void showStartupError(int number, const QString& description);
    void showUpdateNotice(const QStringList& arguments);
    bool openDataFile();
    void FillSectionList();
    void hookGrids(bool hook);
    void Form_Unload();
    void splitterPressed();
    void splitterMoved(int xPixels);
    void splitterReleased();

    MainState m_state;
    db::Database m_db;
    std::unique_ptr<SubsystemCalls> m_calls;
    AthleteRegister* m_athletes = nullptr;
    ElementsPanel* m_elements = nullptr;
    DiaryPanel* m_diary = nullptr;
    AttendancePanel* m_attendance = nullptr;
    std::unique_ptr<MainCommands> m_commands;
    std::unique_ptr<CardWindows> m_cardWindows;
    std::unique_ptr<app::MainDiaryLinks> m_diaryLinks;
    std::unique_ptr<app::MainElementPages> m_elementPages;
    std::unique_ptr<frmMenuPic> m_menuPic;
    QWidget* m_central = nullptr;
    double m_gripLeft = 0; // the grip's left, in twips (the left pane's width)
    bool m_splitterMoving = false;
    bool m_toolbarFlat = true;
    int m_listFills = 0; // lists built through FillList, so start-up builds it once
    bool m_unloaded = false;
    bool m_upgraded = false; // the upgrade replaced or installed the data file
    QString m_markedFile;    // the data file whose run marker start-up set
};
