/*
 * Ties the program together: it creates the panels for athletes, elements, diary and attendance,
 * connects them and forwards their calls to one another. The constructor builds and wires the
 * controls; Form_Load then opens the data file, reads the settings and fills the lists, and
 * closing runs Form_Unload. The panels share m_state and m_db, which they get by reference. Two
 * flags in m_state govern filling: Filling keeps handlers quiet while lists change, and ComboLock
 * stops FillCombo from entering itself.
 */
#include "app/frmMain.h"

#include "app/Caption.h"
#include "app/ClubNames.h"
#include "app/DataFileSession.h"
#include "app/MainCardWindows.h"
#include "app/MainColumns.h"
#include "app/MainCommands.h"
#include "app/MainDiaryLinks.h"
#include "app/MainElementPages.h"
#include "app/MainFrame.h"
#include "app/MainLayout.h"
#include "app/MainMenu.h"
#include "app/MainPopups.h"
#include "app/MainSettingsIO.h"
#include "app/PaneLayout.h"
#include "app/ProgramCalls.h"
#include "app/SectionSwitch.h"
#include "app/UpdateNotice.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteRegister.h"
#include "athletes/CardTabSwitch.h"
#include "athletes/RegisterCard.h"
#include "athletes/RegisterList.h"
#include "attendance/AttendancePanel.h"
#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/ExpiryHorizon.h"
#include "core/LazyTabs.h"
#include "core/LookStyle.h"
#include "core/MenuPictures.h"
#include "core/MouseWheelHook.h"
#include "core/WebLinks.h"
#include "core/frmMenuPic.h"
#include "diary/DiaryPanel.h"
#include "diary/elements/ElementsPanel.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Keeps a flag up while it lives, also when an error leaves the block.
class FlagGuard {
public:
    // The destructor lowers the flag and does not restore an earlier value. A second guard on the
    // same flag would therefore lower it too early, so test the flag before making one.
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    // A copy would lower the flag when it died, while the first guard still needed it.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// The tabs of SSTab1 that the main window treats on their own.
enum Tab { CardTab = 0, DiaryTab = 4, JournalTab = 5 };
} // namespace

// The calls object is made in the initialiser list and receives a window that is not finished yet,
// so its constructor may do no more than keep the reference.
frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), m_calls(std::make_unique<ProgramCalls>(*this)),
      m_dataFile(std::make_unique<app::DataFileSession>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(app::Caption::designText());
    // The order matters: the diary panel takes a reference to the elements panel, so that one has
    // to exist first. All four have this window as parent, which deletes them.
    m_athletes = new AthleteRegister(m_state, m_db, *this, this);
    m_elements = new ElementsPanel(m_state, m_db, *this, this);
    m_diary = new DiaryPanel(m_state, m_db, *this, *m_elements, this);
    m_attendance = new AttendancePanel(m_state, m_db, *this, this);
    m_tabs = app::MainFrame::build(*this);
    // Resize events can arrive before this point, which is why resizeEvent and changeEvent test
    // m_layout.
    m_layout = std::make_unique<app::PaneLayout>(*this);
    m_sections = std::make_unique<app::SectionSwitch>(*this);
    m_commands = std::make_unique<MainCommands>(*this);
    // The loop goes over the addresses of the members, so it fills the members themselves. It has
    // to run before wirePanels, which hands Timer3 to the element pages.
    for (QTimer** timer : {&Timer1, &Timer2, &Timer3}) {
        *timer = new QTimer(this);
        (*timer)->setSingleShot(true);
    }
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer3->setObjectName(QStringLiteral("Timer3"));
    wirePanels();

    // The design's client area, 17715 x 10950 twips, centred on the screen.
    const auto px = [](double twips) { return qRound(twips / app::MainLayout::kTwipsPerPixel); };
    // The design's height does not include the menu bar, so its height is added.
    resize(px(17715), px(10950) + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The unique_ptr members are destroyed right after this body, but the panels, being child widgets,
// only later in the base class. The diary must not keep pointers to the helpers in between.
frmMain::~frmMain() {
    // The panels' controls go with the window; the hook keeps no pointer to them.
    hookGrids(false);
    // The diary's links and element pages die before the panels do.
    m_diary->setLinks(nullptr);
    m_diary->setElementPages(nullptr);
}

// Connects the panels with each other and with the window. The helpers are kept in members,
// because the panels receive plain pointers to them.
void frmMain::wirePanels() {
    m_cardWindows = std::make_unique<MainCardWindows>(*this);
    m_athletes->setCardWindows(m_cardWindows.get());
    m_diaryLinks = std::make_unique<app::MainDiaryLinks>(*this);
    m_diary->setLinks(m_diaryLinks.get());
    m_elementPages = std::make_unique<app::MainElementPages>(*m_elements);
    m_diary->setElementPages(m_elementPages.get());
    m_athletes->journalGroups = [this](const QStringList& groups) { m_attendance->setGroups(groups); };
    // A function is passed instead of the host itself, so the popup host is not created before a
    // popup is wanted.
    m_attendance->setMenuHost([this]() -> frmMenuPic& { return menuPic(); });
    connect(m_athletes, &AthleteRegister::listPopupRequested, this, [this](bool hasRows, const QPoint& at) {
        // Deleting and the personal card need an athlete.
        frmMenuPic& host = menuPic();
        // The list can ask for its popup while it is empty, so both states are set afresh at each
        // request.
        host.item(QStringLiteral("mnuDelGirl"))->setEnabled(hasRows);
        host.item(QStringLiteral("mnuToWordCard"))->setEnabled(hasRows);
        host.PopupMenu(QStringLiteral("mnuPopup3"), at);
    });
    // activated is sent for a choice by the user, not for setCurrentIndex. Code that selects a
    // section, such as FillSectionList, therefore calls Combo2_Click itself.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    // m_calls is looked up at the click, so an object set later by setCalls is the one that
    // answers.
    connect(Command12, &QPushButton::clicked, this, [this] { m_calls->Command12_Click(); });

    // The element pages read the athlete list's selection and the card's
    // name, show their popups here and open the catalogue on Timer3.
    m_elements->wire({[this]() -> std::optional<elements::ShownAthlete> {
                          const QTreeWidgetItem* row = m_athletes->listPanel()->selectedRow();
                          if (!row)
                              return std::nullopt;
                          return elements::ShownAthlete{row->text(athletes::AthleteListPanel::ColId),
                                                        row->text(athletes::AthleteListPanel::ColName)};
                      },
                      [this] { return m_athletes->cardName(); }, [this] { return &menuPic(); }, Timer3,
                      this});

    // The columns that stretch, and the wheel of the grids, follow each
    // page as it is built.
    app::MainColumns::installRegister(*m_athletes);
    // A page built after start-up missed the earlier hookGrids call; repeating it with the
    // remembered value brings the new grids into line.
    connect(m_diary, &DiaryPanel::pageBuilt, this, [this] { hookGrids(m_gridsHooked); });
    connect(m_tabs, &core::LazyTabs::built, this, [this](int tab) {
        if (tab != JournalTab)
            return;
        app::MainColumns::installJournal(*m_attendance);
        hookGrids(m_gridsHooked);
    });
    // After the page is built (LazyTabs comes first): what a tab does when it
    // comes to the front.
    QAction* orderKinds = nullptr;
    // A widget in a QToolBar is shown and hidden through its action, so the action that carries
    // Picture3 is looked up. Picture3 has to be on Toolbar1, since the callback below uses the
    // action without a test.
    for (QAction* a : Toolbar1->actions())
        if (Toolbar1->widgetForAction(a) == m_athletes->Picture3)
            orderKinds = a;
    auto* tabSwitch = new athletes::CardTabSwitch(
        SSTab1, [orderKinds](bool shown) { orderKinds->setVisible(shown); }, m_state, *this,
        [this] {
            // The journal is brought up to date before the grid is looked at, because its rows and
            // columns may change.
            m_attendance->tabShown();
            QTableWidget* grid = m_attendance->MSFlexGrid5;
            // Cell (1, 2) exists from two rows and three columns on; a smaller grid just takes the
            // focus.
            if (grid->rowCount() > 1 && grid->columnCount() > 2)
                grid->setCurrentCell(1, 2);
            grid->setFocus();
        },
        this);
    Q_UNUSED(tabSwitch);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { tabShown(tab); });
}

void frmMain::tabShown(int tab) {
    // The register hears of each tab change, the diary of its own tab alone.
    m_athletes->setShownTab(tab);
    if (tab == DiaryTab)
        m_diary->tabShown();
}

void frmMain::setCalls(std::unique_ptr<SubsystemCalls> calls) {
    // Passing null puts the program's own windows back, so m_calls is never null after this.
    m_calls = calls ? std::move(calls) : std::make_unique<ProgramCalls>(*this);
}

frmMenuPic& frmMain::menuPic() {
    if (!m_menuPic) {
        // Stored before the popups are connected, so that a call of menuPic() from there finds
        // this host and does not make a second one. After Form_Unload has released the host, a new
        // call would build it again.
        m_menuPic = std::make_unique<frmMenuPic>(m_state);
        app::MainPopups::connect(*this);
    }
    return *m_menuPic;
}

// ---------------------------------------------------------------- start-up

bool frmMain::Form_Load(const QStringList& arguments) {
    // The result is false only when the data file was not opened. An exception is shown as a
    // message and the result is still true, with the steps after the failing one left out.
    try {
        m_state.VersionTag = QStringLiteral("VL.3.3.8");
        // Up for the first part of the load, so that handlers such as Combo2_Click return at once
        // while controls are being set.
        m_state.Filling = true;

        m_athletes->Combo9->clear();
        m_athletes->Combo9->addItems(
            {QStringLiteral("Все"), QStringLiteral("Действующие"), QStringLiteral("Не действующие")});
        m_athletes->Combo9->setCurrentIndex(-1);
        m_athletes->Combo13->clear();
        m_athletes->Combo13->addItems(core::ExpiryHorizon::items(sys::Clock::today()));
        // The horizon is read here, before the other settings, as the list has
        // just been filled; a value that is no index of it gives the first item.
        const int horizon = core::readCombo13ind();
        m_athletes->Combo13->setCurrentIndex(horizon >= 0 && horizon < core::ExpiryHorizon::kItems ? horizon
                                                                                                   : 0);
        m_athletes->list().Combo13_Click();

        CheckBases();
        // The steps below read from the database, so the load ends here if there is none.
        if (!m_dataFile->open(m_db))
            return false;

        GetSettings();
        // currentChanged is not sent if the card tab is in front already, so the register is told
        // the shown tab directly below.
        SSTab1->setCurrentIndex(CardTab);
        m_diary->SSTab2->setCurrentIndex(0);
        // The history lists follow their tabs from now on.
        m_athletes->setShownTab(SSTab1->currentIndex());
        m_state.RepInd = 0;
        m_athletes->ArrangeColumns();
        m_athletes->card().Check1_Click(1);
        // Clears the two state bits and keeps the others, so the window starts at its normal size.
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        m_state.OrderInd = 0;
        m_state.NewOrder = true;
        for (QTimer* timer : {Timer1, Timer2, Timer3}) {
            // With an interval of 1 ms a started timer fires from the event loop almost at once,
            // but after the code that started it has returned.
            timer->stop();
            timer->setInterval(1);
        }
        showUpdateNotice(arguments);
        m_diary->SetPeriod();
        // If the stored section is found, FillCombo reaches Combo2_Click, whose FillList raises
        // the count, say from 0 to 1, and the call below is skipped. If the key is not in the
        // list, no switch runs, the count stays 0 and the list is built here.
        const int fillsBefore = m_listFills;
        FillCombo();
        m_attendance->FillCombo4();
        // The switch to the stored section has built the list already; a
        // second build of the same list would only double the start-up.
        if (m_listFills == fillsBefore)
            FillList();
        SetClubName();
        // The grids lay themselves out as their pages are built; the journal
        // is built when its tab is first shown.
        m_elements->FormatFlexGrid();
        m_elements->FormatFlexGrid2();
        m_diary->FormatFlexGrid3();
        m_diary->FormatFlexGrid4();
        // FillCombo has released ComboLock by now, so this call goes through, unlike the one made
        // by the section switch inside FillCombo.
        FormatFlexGrid5();
        m_state.Filling = false;
        m_state.OrdShowAll = false;
        CheckLV1();
        // Also sets m_gridsHooked, so grids of pages built later are hooked as they appear.
        hookGrids(true);
        LoadPic_mnu();
    } catch (...) {
        // Has to be called inside the catch block, where the current exception can still be
        // examined.
        const core::ErrorReport error = core::ErrorReport::ofCurrentException();
        showStartupError(error.number, error.description);
    }
    return true;
}

void frmMain::showStartupError(int number, const QString& description) {
    ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(number).arg(description), ui::Buttons::Ok,
                        ui::Icon::Warning);
}

void frmMain::CheckBases() {
    m_dataFile->checkBases();
}

// Does nothing on a normal start. After an update the notice comes first and the updater's file is
// removed once the message is closed.
void frmMain::showUpdateNotice(const QStringList& arguments) {
    if (!app::UpdateNotice::isUpdaterCommandLine(arguments))
        return;
    ui::prompt().msgBox(app::UpdateNotice::text(m_state.VersionTag, core::WebLinks::read().siteName),
                        ui::Buttons::Ok, ui::Icon::Information, ui::applicationTitle());
    const QString updater = app::UpdateNotice::updaterFilePath();
    QFile file(updater);
    // A file that is already gone is no error. One that cannot be removed raises an error, which
    // Form_Load catches and shows.
    if (file.exists() && !file.remove())
        throw core::AppError(
            75, QStringLiteral("Не удалось удалить файл %1: %2").arg(updater, file.errorString()));
}

// Actions are found by the item's name, which has to equal their object name. Items with a
// negative picture number, or without an action in this window, are passed over.
void frmMain::LoadPic_mnu() {
    // The popup host's pictures, drawn as it draws them; the host itself and
    // its popup menus are made when a popup is first shown.
    for (const app::MainMenu::Menu& menu : app::MainMenu::menus())
        for (const app::MainMenu::Item& item : menu.items)
            if (item.picture >= 0)
                if (QAction* action = findChild<QAction*>(QString::fromUtf8(item.name)))
                    action->setIcon(core::MenuPictures::image1(item.picture));
}

void frmMain::hookGrids(bool hook) {
    // Remembered for the pages not built yet. As the call is repeated, the hook functions have to
    // accept a null grid and one that is already in the wanted state.
    m_gridsHooked = hook;
    // Those not built yet are null and passed by.
    for (QAbstractScrollArea* grid : {static_cast<QAbstractScrollArea*>(m_elements->MSFlexGrid1),
                                      static_cast<QAbstractScrollArea*>(m_elements->MSFlexGrid2),
                                      static_cast<QAbstractScrollArea*>(m_diary->MSFlexGrid3),
                                      static_cast<QAbstractScrollArea*>(m_diary->MSFlexGrid4),
                                      static_cast<QAbstractScrollArea*>(m_attendance->MSFlexGrid5)}) {
        if (hook)
            core::MouseWheelHook::HookMouseWheel(grid);
        else
            core::MouseWheelHook::UnhookMouseWheel(grid);
    }
}

// ---------------------------------------------------------------- section, club, caption

void frmMain::FillCombo() {
    // Ends a circle. A section picked by the user runs Combo2_Click, which calls FillCombo;
    // FillSectionList then runs Combo2_Click again, and its call of FillCombo finds the lock up
    // and returns here.
    if (m_state.ComboLock)
        return;
    // The guard releases the lock even when one of the fills throws; otherwise later calls would
    // return without filling.
    FlagGuard lock(m_state.ComboLock);
    m_state.Filling = true;
    m_athletes->FillCardLists();
    m_sections->FillSectionList();
    m_athletes->FillOrderKinds();
    FillCombo7();
    m_elements->FillKindList();
    m_state.Filling = false;
}

void frmMain::Combo2_Click() {
    m_sections->Combo2_Click();
}

void frmMain::MyCaption() {
    setWindowTitle(app::Caption::compose(m_state.VersionTag, m_state.ClubName, m_state.SectionNAME));
}

void frmMain::SetClubName() {
    // The title is composed again only if read() reports true.
    if (app::ClubNames::read(m_db, m_state))
        MyCaption();
}

// ---------------------------------------------------------------- settings and looks

void frmMain::GetSettings() {
    app::MainSettingsIO::read(*this);
}

void frmMain::SaveSettings() {
    app::MainSettingsIO::write(*this);
}

// The look is read back from the list itself, so there is no separate copy that could differ from
// what is shown.
core::Look frmMain::listLook() const {
    return core::LookStyle::of(m_athletes->ListView1);
}

void frmMain::setListLook(const core::Look& look) {
    core::LookStyle::apply(m_athletes->ListView1, look);
}

core::Look frmMain::tablesLook() const {
    // ListView2 speaks for all three tables, because setTablesLook gives them the same look. Keep
    // them together when adding a table.
    return core::LookStyle::of(m_athletes->ListView2);
}

void frmMain::setTablesLook(const core::Look& look) {
    for (QTreeWidget* list : {m_athletes->ListView2, m_athletes->ListView3, m_athletes->ListView4})
        core::LookStyle::apply(list, look);
}

void frmMain::setToolbarFlat(bool flat) {
    // Kept as well as applied, because windows opened later ask for it through toolbarFlat().
    m_toolbarFlat = flat;
    for (QToolButton* button : Toolbar1->findChildren<QToolButton*>())
        button->setAutoRaise(flat);
}

// ---------------------------------------------------------------- forwarding

void frmMain::FillList() {
    // Form_Load compares this count to see whether the section switch has built the list. A refill
    // that goes round this method would not be counted.
    ++m_listFills;
    m_athletes->FillList();
}
void frmMain::FillCard() {
    m_athletes->FillCard();
}
void frmMain::SaveCard() {
    m_athletes->SaveCard();
}
void frmMain::Labels() {
    m_athletes->Labels();
}
void frmMain::FillEvent() {
    m_athletes->FillEvent();
}
void frmMain::FillOrders() {
    m_athletes->FillOrders();
}
void frmMain::FillPayment() {
    m_athletes->FillPayment();
}
void frmMain::AddOrder() {
    m_athletes->AddOrder();
}
void frmMain::DelFilters() {
    m_athletes->DelFilters();
}
void frmMain::FillDiaryEvents() {
    m_diary->FillDiaryEvents();
}
void frmMain::FillDiary() {
    m_diary->FillDiary();
}
void frmMain::SaveDiaryPending() {
    m_diary->SaveDiaryPending();
}
void frmMain::FillCombo7() {
    m_elements->FillCombo7();
}
void frmMain::CheckLV1() {
    m_diary->CheckLV1();
}

void frmMain::FormatFlexGrid5() {
    // The journal's lists are being filled: the grid is built once they are.
    if (m_state.ComboLock)
        return;
    m_attendance->FormatFlexGrid5();
}

void frmMain::ToExcelVisits() {
    m_attendance->ToExcelVisits();
}

void frmMain::AskSaveCard() {
    core::AskSaveCard(m_state, *this);
}

void frmMain::LoadList() {
    m_calls->openLoadList();
}

void frmMain::mnuLoadList_Click() {
    // Loading a list must not settle the question of the open card: its changed mark is put back,
    // so unsaved edits are still asked about.
    const bool changed = m_state.CardChanged;
    LoadList();
    m_state.CardChanged = changed;
}

void frmMain::mnuAddGirl_Click() {
    m_athletes->AddGirl();
}
void frmMain::mnuDelGirl_Click() {
    m_athletes->DelGirl();
}
void frmMain::mnuToWordCard_Click() {
    // This and the next three popup commands pass a command name to MainCommands, so the names
    // here have to match the ones it knows.
    m_commands->run(QStringLiteral("mnuCard"));
}
void frmMain::mnuToExcelEvent_Click() {
    m_commands->run(QStringLiteral("mnuEvents"));
}
void frmMain::mnuToExcelOrders_Click() {
    m_commands->run(QStringLiteral("mnuOrders"));
}
void frmMain::mnuToExcelPayment_Click() {
    m_commands->run(QStringLiteral("mnuPayments"));
}

// ---------------------------------------------------------------- layout

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Lays the controls out again for the new size with the pane width unchanged.
    if (m_layout)
        SizeControls(m_layout->paneWidth());
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising and restoring lay the window out as a change of size does.
    if (event->type() == QEvent::WindowStateChange && m_layout)
        SizeControls(m_layout->paneWidth());
}

void frmMain::SizeControls(double x) {
    // Uses m_layout without a test, as paneWidth() does, so both may be called only after the
    // constructor has made it.
    m_layout->SizeControls(x);
}

double frmMain::paneWidth() const {
    return m_layout->paneWidth();
}

// ---------------------------------------------------------------- shutdown

void frmMain::closeEvent(QCloseEvent* event) {
    // The event is accepted whatever happens in Form_Unload, so the question about the card cannot
    // keep the window open.
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload() {
    if (m_unloaded)
        return;
    // Set before the steps run, so a second close, even one that comes from within them, does
    // nothing.
    m_unloaded = true;
    // Each step runs even when the one before it failed.
    try {
        // Comes first, while the data file is still in use and the answer can be saved.
        AskSaveCard();
    } catch (...) {
    }
    try {
        // Runs before the panels' windows and the popup host are taken down.
        SaveSettings();
    } catch (...) {
    }
    try {
        // The other windows, the most recently opened first.
        const QObjectList kids = children();
        // Runs over a copy of the child list, so a child removed from the window meanwhile does
        // not upset the iterators. isWindow() leaves out the panels and controls embedded in this
        // window.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto* w = qobject_cast<QWidget*>(*it); w && w->isWindow())
                w->close();
        m_menuPic.reset();
    } catch (...) {
    }
    try {
        // The flag goes down with it, so a page built after this is not hooked again.
        hookGrids(false);
    } catch (...) {
    }
    try {
        // Last, because the earlier steps may still need the database.
        m_dataFile->endRun(m_db);
    } catch (...) {
    }
}
