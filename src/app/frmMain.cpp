#include "app/frmMain.h"

#include "app/Caption.h"
#include "app/ClubNames.h"
#include "app/ElidingLabel.h"
#include "app/MainCardWindows.h"
#include "app/MainColumns.h"
#include "app/MainCommands.h"
#include "app/MainDiaryLinks.h"
#include "app/MainElementPages.h"
#include "app/MainLayout.h"
#include "app/MainMenu.h"
#include "app/ProgramCalls.h"
#include "app/SectionRows.h"
#include "app/SplitterGrip.h"
#include "app/UpdateNotice.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteRegister.h"
#include "athletes/CardTabSwitch.h"
#include "athletes/PaymentsTab.h"
#include "attendance/AttendancePanel.h"
#include "core/AppError.h"
#include "core/CheckBases.h"
#include "core/DataFile.h"
#include "core/ErrorReport.h"
#include "core/ExpiryHorizon.h"
#include "core/LookStyle.h"
#include "core/MouseWheelHook.h"
#include "core/OpenFailure.h"
#include "core/RunMarker.h"
#include "core/WebLinks.h"
#include "core/frmMenuPic.h"
#include "diary/DiaryPanel.h"
#include "diary/elements/ElementsPanel.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/ui/Prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr double kTw = app::MainLayout::kTwipsPerPixel;

int px(double twips) {
    return qRound(twips / kTw);
}

// Sets what a computed place allows: a negative width or height is not
// applied, the control keeps its previous one.
void place(QWidget* w, double left, double top, double width, double height) {
    const QRect old = w->geometry();
    w->setGeometry(px(left), px(top), width < 0 ? old.width() : px(width),
                   height < 0 ? old.height() : px(height));
}

// Keeps a flag up while it lives, also when an error leaves the block.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_calls(std::make_unique<ProgramCalls>(*this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(app::Caption::designText());
    m_athletes = new AthleteRegister(m_state, m_db, *this, this);
    m_cardWindows = std::make_unique<MainCardWindows>(*this);
    m_athletes->setCardWindows(m_cardWindows.get());
    m_elements = new ElementsPanel(m_state, m_db, *this, this);
    m_diary = new DiaryPanel(m_state, m_db, *this, *m_elements, this);
    m_diaryLinks = std::make_unique<app::MainDiaryLinks>(*this);
    m_diary->setLinks(m_diaryLinks.get());
    m_elementPages = std::make_unique<app::MainElementPages>(*m_elements);
    m_diary->setElementPages(m_elementPages.get());
    m_attendance = new AttendancePanel(m_state, m_db, *this, this);
    m_athletes->Combo12 = m_attendance->Combo12;
    m_attendance->setMenuHost([this]() -> frmMenuPic& { return menuPic(); });
    buildFrame();
    buildStatusBar();
    m_commands = std::make_unique<MainCommands>(*this);
    app::MainColumns::install(*m_athletes, *m_diary, *m_elements, *m_attendance);
    connect(m_athletes, &AthleteRegister::listPopupRequested, this, [this](bool hasRows, const QPoint& at) {
        // Deleting and the personal card need an athlete.
        frmMenuPic& host = menuPic();
        host.item(QStringLiteral("mnuDelGirl"))->setEnabled(hasRows);
        host.item(QStringLiteral("mnuToWordCard"))->setEnabled(hasRows);
        host.PopupMenu(QStringLiteral("mnuPopup3"), at);
    });

    for (QTimer** timer : {&Timer1, &Timer2, &Timer3}) {
        *timer = new QTimer(this);
        (*timer)->setSingleShot(true);
    }
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer3->setObjectName(QStringLiteral("Timer3"));

    // The element pages read the athlete list's selection and the card's
    // name, show their popups here and open the catalogue on Timer3.
    m_elements->wire({[this]() -> std::optional<elements::ShownAthlete> {
                          const QTreeWidgetItem* row = m_athletes->listPanel()->selectedRow();
                          if (!row)
                              return std::nullopt;
                          return elements::ShownAthlete{row->text(athletes::AthleteListPanel::ColId),
                                                        row->text(athletes::AthleteListPanel::ColName)};
                      },
                      [this] { return m_athletes->cardName(); }, [this] { return &menuPic(); }, Timer3});

    // The design's client area, 17715 x 10950 twips, centred on the screen.
    resize(px(17715), px(10950) + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() {
    // The panels' controls go with the window; the hook keeps no pointer to them.
    hookGrids(false);
    // The diary's links and element pages die before the panels do.
    m_diary->setLinks(nullptr);
    m_diary->setElementPages(nullptr);
}

void frmMain::buildFrame() {
    app::MainMenu::buildMenuBar(menuBar(), this);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    app::MainMenu::buildToolBar(Toolbar1, this);
    // Shown on the orders tab only; a tool bar's widget shows and hides through its action.
    QAction* orderKinds = Toolbar1->addWidget(m_athletes->Picture3);
    orderKinds->setVisible(false);
    auto* spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spring);

    // The section picker at the tool bar's right end.
    Picture1 = new QWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* picker = new QHBoxLayout(Picture1);
    picker->setContentsMargins(0, 0, 4, 0);
    Label23 = new QLabel(QStringLiteral("Спортивная секция:"));
    Label23->setObjectName(QStringLiteral("Label23"));
    Combo2 = new QComboBox;
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(px(6195 - 1600 - 300 - 400));
    Command12 = new QPushButton(QStringLiteral("V"));
    Command12->setObjectName(QStringLiteral("Command12"));
    Command12->setFixedWidth(22);
    picker->addWidget(Label23);
    picker->addWidget(Combo2, 1);
    picker->addWidget(Command12);
    Toolbar1->addWidget(Picture1);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { m_calls->Command12_Click(); });

    // The central area is placed by hand (SizeControls); what lies inside the
    // two panes is placed by Qt layouts.
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(m_central);

    m_athletes->Frame1->setParent(m_central);

    Frame2 = new QGroupBox(QStringLiteral("Данные спортсмена"), m_central);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 4, 6, 6);
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The card keeps the room its fields need and scrolls in a small window.
    auto* cardScroll = new QScrollArea;
    cardScroll->setFrameShape(QFrame::NoFrame);
    cardScroll->setWidgetResizable(true);
    cardScroll->setWidget(m_athletes->cardPage);
    SSTab1->addTab(cardScroll, QStringLiteral("Личная карточка"));
    const auto listPage = [](QWidget* list) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(list);
        return page;
    };
    SSTab1->addTab(listPage(m_athletes->ListView3), QStringLiteral("Приказы"));
    SSTab1->addTab(listPage(m_athletes->ListView2), QStringLiteral("Соревнования"));
    SSTab1->addTab(listPage(m_athletes->ListView4), QStringLiteral("Оплата"));
    SSTab1->addTab(listPage(m_diary->SSTab2), QStringLiteral("Дневник"));
    SSTab1->addTab(m_attendance->page, QStringLiteral("Посещаемость"));
    right->addWidget(SSTab1);
    new athletes::CardTabSwitch(
        SSTab1, [orderKinds](bool shown) { orderKinds->setVisible(shown); }, m_state, *this,
        [this] {
            QTableWidget* grid = m_attendance->MSFlexGrid5;
            if (grid->rowCount() > 1 && grid->columnCount() > 2)
                grid->setCurrentCell(1, 2);
            grid->setFocus();
        },
        this);

    imgSplitter = new SplitterGrip(m_central);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    picSplitter = new QWidget(m_central);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->hide();
    connect(imgSplitter, &SplitterGrip::pressed, this, &frmMain::splitterPressed);
    connect(imgSplitter, &SplitterGrip::moved, this, &frmMain::splitterMoved);
    connect(imgSplitter, &SplitterGrip::released, this, &frmMain::splitterReleased);

    m_gripLeft = app::MainLayout::kStartPaneWidth;
    // Outer width at least 3000 twips.
    setMinimumWidth(px(app::MainLayout::minCentralWidth()));
}

void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar2"));
    bar->setSizeGripEnabled(true);
    static const char* const texts[10] = {
        "",        "Фильтр: ", "Группа:",     "Тренер:",       "База:",
        "Разряд:", "Год:",     "Справка до:", "Страховка до:", "Разряд до:"};
    for (int i = 0; i < 10; ++i) {
        // A long athlete summary or filter text shows its beginning and "…".
        StatusPanels[i] = new ElidingLabel(QString::fromUtf8(texts[i]));
        StatusPanels[i]->setObjectName(QStringLiteral("StatusBar2Panel%1").arg(i + 1));
        StatusPanels[i]->setMinimumWidth(px(i == 0 ? 3000 : 500));
        StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
        m_athletes->StatusPanels[static_cast<size_t>(i)] = StatusPanels[i];
    }
}

void frmMain::setCalls(std::unique_ptr<SubsystemCalls> calls) {
    m_calls = calls ? std::move(calls) : std::make_unique<ProgramCalls>(*this);
}

frmMenuPic& frmMain::menuPic() {
    if (!m_menuPic) {
        m_menuPic = std::make_unique<frmMenuPic>(m_state);
        connectPopups();
    }
    return *m_menuPic;
}

void frmMain::connectPopups() {
    const auto on = [this](const char* item, auto target) {
        connect(m_menuPic->item(QString::fromLatin1(item)), &QAction::triggered, this, target);
    };
    AthleteRegister* a = m_athletes;
    ElementsPanel* e = m_elements;
    on("mnuEditEvent", [a] { a->mnuEditEvent_Click(); });
    on("mnuAddEvent", [a] { a->mnuAddEvent_Click(); });
    on("mnuEdlEvent", [a] { a->mnuEdlEvent_Click(); });
    on("mnuToExcelEvent", [this] { mnuToExcelEvent_Click(); });
    on("mnuEditOrder", [a] { a->mnuEditOrder_Click(); });
    on("mnuToExcelOrders", [this] { mnuToExcelOrders_Click(); });
    on("mnuAddGirl", [this] { mnuAddGirl_Click(); });
    on("mnuLoadEx", [this] { mnuLoadList_Click(); });
    on("mnuDelGirl", [this] { mnuDelGirl_Click(); });
    on("mnuToWordCard", [this] { mnuToWordCard_Click(); });
    on("mnuPaymensAll", [a] { a->mnuPaymensAll_Click(); });
    on("mnuAddPayment", [a] { a->paymentsTab()->mnuAddPayment_Click(); });
    on("mnuEditPayment", [a] { a->mnuEditPayment_Click(); });
    on("mnuToExcelPayment", [this] { mnuToExcelPayment_Click(); });
    on("mnuPicLoad", [a] { a->mnuPicLoad_Click(); });
    on("mnuPicPaste", [a] { a->mnuPicPaste_Click(); });
    on("mnuPicCopy", [a] { a->mnuPicCopy_Click(); });
    on("mnuSavePhotoAs", [a] { a->mnuSavePhotoAs_Click(); });
    on("mnuPicClear", [a] { a->mnuPicClear_Click(); });
    on("mnuAdd", [e] { e->mnuAdd_Click(); });
    on("mnuDelEl", [e] { e->mnuDelEl_Click(); });
    on("mnuAddEl", [e] { e->mnuAddEl_Click(); });
    on("mnuDelEl2", [e] { e->mnuDelEl2_Click(); });
}

// ---------------------------------------------------------------- start-up

bool frmMain::Form_Load(const QStringList& arguments) {
    try {
        m_state.VersionTag = QStringLiteral("VL.3.3.8");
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
        m_athletes->Combo13_Click();

        CheckBases();
        if (!openDataFile())
            return false;

        GetSettings();
        SSTab1->setCurrentIndex(0);
        m_diary->SSTab2->setCurrentIndex(0);
        m_state.RepInd = 0;
        m_athletes->ArrangeColumns();
        m_athletes->Check1_Click(1);
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        m_state.OrderInd = 0;
        m_state.NewOrder = true;
        for (QTimer* timer : {Timer1, Timer2, Timer3}) {
            timer->stop();
            timer->setInterval(1);
        }
        showUpdateNotice(arguments);
        m_diary->SetPeriod();
        const int fillsBefore = m_listFills;
        FillCombo();
        m_attendance->FillCombo4();
        // The switch to the stored section has built the list already; a
        // second build of the same list would only double the start-up.
        if (m_listFills == fillsBefore)
            FillList();
        SetClubName();
        m_elements->FormatFlexGrid();
        m_elements->FormatFlexGrid2();
        m_diary->FormatFlexGrid3();
        m_diary->FormatFlexGrid4();
        FormatFlexGrid5();
        m_state.Filling = false;
        m_state.OrdShowAll = false;
        CheckLV1();
        hookGrids(true);
        LoadPic_mnu();
    } catch (...) {
        const core::ErrorReport error = core::ErrorReport::ofCurrentException();
        showStartupError(error.number, error.description);
    }
    return true;
}

void frmMain::showStartupError(int number, const QString& description) {
    ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(number).arg(description), ui::Buttons::Ok,
                        ui::Icon::Warning);
}

bool frmMain::openDataFile() {
    const QString path = sys::dataFilePath();
    // The whole file is read only when something may have damaged it since
    // it was last seen whole: a run that did not end normally, an upgrade;
    // and every time when the end of a run cannot be recorded.
    core::RunMarker marker(path);
    bool full = m_upgraded || marker.isSet();
    if (!marker.set())
        full = true;
    else
        m_markedFile = path;
    try {
        m_db = core::openDataFile(path, full ? core::FileCheck::Full : core::FileCheck::Quick);
    } catch (...) {
        // A file that is no data file, or a damaged one, is reported and left
        // exactly as it is; the program does not start over it.
        const core::ErrorReport error = core::ErrorReport::ofCurrentException();
        ui::prompt().msgBox(core::openFailureText(path, error.number, error.description), ui::Buttons::Ok,
                            ui::Icon::Critical);
        return false;
    }
    if (m_db.isReadOnly())
        ui::prompt().msgBox(core::readOnlyWarningText(path), ui::Buttons::Ok, ui::Icon::Warning);
    return true;
}

void frmMain::CheckBases() {
    // Reports its own failure; the start-up goes on either way.
    const auto outcome = core::CheckBases(sys::programFolder());
    m_upgraded = outcome && *outcome != core::UpgradeOutcome::Nothing;
}

void frmMain::showUpdateNotice(const QStringList& arguments) {
    if (!app::UpdateNotice::isUpdaterCommandLine(arguments))
        return;
    ui::prompt().msgBox(app::UpdateNotice::text(m_state.VersionTag, core::WebLinks::read().siteName),
                        ui::Buttons::Ok, ui::Icon::Information, ui::applicationTitle());
    const QString updater = app::UpdateNotice::updaterFilePath();
    QFile file(updater);
    if (file.exists() && !file.remove())
        throw core::AppError(
            75, QStringLiteral("Не удалось удалить файл %1: %2").arg(updater, file.errorString()));
}

void frmMain::LoadPic_mnu() {
    frmMenuPic& host = menuPic();
    for (const app::MainMenu::Menu& menu : app::MainMenu::menus())
        for (const app::MainMenu::Item& item : menu.items)
            if (item.picture >= 0)
                if (QAction* action = findChild<QAction*>(QString::fromUtf8(item.name)))
                    action->setIcon(host.Image1(item.picture));
}

void frmMain::hookGrids(bool hook) {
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
    if (m_state.ComboLock)
        return;
    FlagGuard lock(m_state.ComboLock);
    m_state.Filling = true;
    m_athletes->FillCardLists();
    FillSectionList();
    m_athletes->FillOrderKinds();
    FillCombo7();
    m_elements->FillKindList();
    m_state.Filling = false;
}

void frmMain::FillSectionList() {
    Combo2->clear();
    for (const app::SectionRows::Entry& section : app::SectionRows::named(m_db))
        Combo2->addItem(section.name, section.key);
    const int current = Combo2->findData(m_state.SectionKEY);
    if (current >= 0) {
        // Choosing the current section runs the section switch once.
        m_state.Filling = false;
        Combo2->setCurrentIndex(current);
        Combo2_Click();
    } else if (Combo2->count() > 0) {
        // Filling stays up: the key keeps its value and no switch runs.
        Combo2->setCurrentIndex(0);
    }
    m_state.SectionNAME = Combo2->currentText();
    if (const auto sklon = app::SectionRows::declinedName(m_db, m_state.SectionKEY))
        m_state.SectionSKLON = *sklon;
}

void frmMain::Combo2_Click() {
    if (m_state.Filling)
        return;
    AskSaveCard();
    // Leaving the section leaves its athlete: the diary's unsaved pages are
    // asked about and kept as when another athlete is chosen.
    SaveDiaryPending();
    m_state.SectionKEY = Combo2->currentData().toString();
    m_state.SectionNAME = Combo2->currentText();
    if (const auto sklon = app::SectionRows::declinedName(m_db, m_state.SectionKEY))
        m_state.SectionSKLON = *sklon;
    // No filter: the whole of the new section.
    m_state.FilterRequest.clear();

    m_state.Filling = true;
    FillCombo();
    m_athletes->clearFilters();
    m_athletes->Combo9->setCurrentIndex(0);
    m_state.Filling = false;

    FillList();
    MyCaption();
    Labels();
    CheckLV1();
    FormatFlexGrid5();
    m_state.CardChanged = false;
    m_state.DiaryTextChanged = false;
}

void frmMain::MyCaption() {
    setWindowTitle(app::Caption::compose(m_state.VersionTag, m_state.ClubName, m_state.SectionNAME));
}

void frmMain::SetClubName() {
    if (app::ClubNames::read(m_db, m_state))
        MyCaption();
}

// ---------------------------------------------------------------- settings

void frmMain::GetSettings() {
    const core::MainSettings s = core::readMainSettings(m_db);
    core::applyToState(s, m_state);
    setListLook(s.main);
    setTablesLook(s.tables);
    m_diary->setDiaryLook(s.diary);
    // The card look, and its font on the date fields and the two tool bar lists.
    m_athletes->setCardLook(s.card, 12, true);
    core::LookStyle::applyFont(Combo2, s.card);
    core::LookStyle::applyFont(m_athletes->Combo8, s.card);
    setToolbarFlat(s.tlbStyle != 0);
    m_athletes->Check1[0]->setChecked(s.check1_0);
    m_athletes->Check1[1]->setChecked(s.check1_1);
    m_elements->Check2->setChecked(s.check2);
    m_athletes->Combo9->setCurrentIndex(s.FilterShowNew);
}

void frmMain::SaveSettings() {
    core::MainSettings s;
    core::takeFromState(m_state, s);
    s.FilterShowNew = static_cast<std::int16_t>(m_athletes->Combo9->currentIndex());
    s.main = listLook();
    s.tables = tablesLook();
    s.diary = m_diary->diaryLook();
    s.card = m_athletes->cardLook();
    s.tlbStyle = m_toolbarFlat ? 1 : 0;
    s.check1_0 = m_athletes->Check1[0]->isChecked();
    s.check1_1 = m_athletes->Check1[1]->isChecked();
    s.check2 = m_elements->Check2->isChecked();
    s.combo13ind = static_cast<std::int16_t>(m_athletes->Combo13->currentIndex());
    core::writeMainSettings(s);
}

core::Look frmMain::listLook() const {
    return core::LookStyle::of(m_athletes->ListView1);
}

void frmMain::setListLook(const core::Look& look) {
    core::LookStyle::apply(m_athletes->ListView1, look);
}

core::Look frmMain::tablesLook() const {
    return core::LookStyle::of(m_athletes->ListView2);
}

void frmMain::setTablesLook(const core::Look& look) {
    for (QTreeWidget* list : {m_athletes->ListView2, m_athletes->ListView3, m_athletes->ListView4})
        core::LookStyle::apply(list, look);
}

void frmMain::setToolbarFlat(bool flat) {
    m_toolbarFlat = flat;
    for (QToolButton* button : Toolbar1->findChildren<QToolButton*>())
        button->setAutoRaise(flat);
}

// ---------------------------------------------------------------- forwarding

void frmMain::FillList() {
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
    SizeControls(m_gripLeft);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising and restoring lay the window out as a change of size does.
    if (event->type() == QEvent::WindowStateChange)
        SizeControls(m_gripLeft);
}

void frmMain::SizeControls(double x) {
    hookGrids(false);
    // Minimised: nothing is placed and the grids stay unhooked until the
    // window is laid out again.
    if (isMinimized() || m_central->height() <= 0)
        return;
    const auto p = app::MainLayout::panes(x, m_central->width() * kTw, m_central->height() * kTw);
    m_gripLeft = p.x;
    place(m_athletes->Frame1, p.frame1Left, p.frame1Top, p.frame1Width, p.frame1Height);
    place(imgSplitter, p.gripLeft, p.gripTop, app::MainLayout::kGripWidth, p.gripHeight);
    place(Frame2, p.frame2Left, p.frame2Top, p.frame2Width, p.frame2Height);
    m_elements->Pict_position();
    hookGrids(true);
}

void frmMain::splitterPressed() {
    place(picSplitter, m_gripLeft, imgSplitter->y() * kTw, app::MainLayout::dragBarWidth(),
          imgSplitter->height() * kTw - 20);
    picSplitter->setProperty("leftTwips", m_gripLeft);
    picSplitter->show();
    picSplitter->raise();
    m_splitterMoving = true;
}

void frmMain::splitterMoved(int xPixels) {
    if (!m_splitterMoving)
        return;
    const double left = app::MainLayout::dragBarLeft(m_gripLeft, xPixels * kTw,
                                                     app::MainLayout::outerWidth(m_central->width() * kTw));
    picSplitter->setProperty("leftTwips", left);
    picSplitter->move(px(left), picSplitter->y());
}

void frmMain::splitterReleased() {
    SizeControls(picSplitter->property("leftTwips").toDouble());
    picSplitter->hide();
    m_splitterMoving = false;
}

// ---------------------------------------------------------------- shutdown

void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Each step runs even when the one before it failed.
    try {
        AskSaveCard();
    } catch (...) {
    }
    try {
        SaveSettings();
    } catch (...) {
    }
    try {
        // The other windows, the most recently opened first.
        const QObjectList kids = children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto* w = qobject_cast<QWidget*>(*it); w && w->isWindow())
                w->close();
        m_menuPic.reset();
    } catch (...) {
    }
    try {
        hookGrids(false);
    } catch (...) {
    }
    // The run ended normally; a data file found damaged during it keeps the
    // marker, so that the next start reads it whole and refuses it.
    try {
        if (!m_markedFile.isEmpty() && !(m_db.isOpen() && m_db.writesStopped()))
            core::RunMarker(m_markedFile).clear();
    } catch (...) {
    }
}
