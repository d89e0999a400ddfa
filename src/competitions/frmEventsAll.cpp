/*
 * Shows the competitions of the current section beside the participants of one of them, and opens,
 * adds or deletes competitions or starts their documents. FillEvents() reads and sorts the
 * competitions, picks a row and calls FillGirls(), which lists the participants of the key in
 * m_shownKey. Moving to another row updates that key and refills the second list; m_filling mutes
 * this while the code itself changes the rows. Menu and toolbar commands meet in menuClick(),
 * apart from the results button. The windows opened from here learn what to show from MainState,
 * so its fields are set before they are created.
 */
#include "competitions/frmEventsAll.h"

#include "athletes/HistoryListView.h"
#include "competitions/CompetitionDocuments.h"
#include "competitions/CompetitionList.h"
#include "competitions/EventStore.h"
#include "competitions/ListRows.h"
#include "competitions/PaneLayout.h"
#include "competitions/ParticipantsList.h"
#include "competitions/SortedItem.h"
#include "competitions/SplitterHandle.h"
#include "competitions/StatusLines.h"
#include "competitions/TwipPlacement.h"
#include "competitions/frmEvent.h"
#include "competitions/frmEventEdit.h"
#include "core/ElidingStatusBar.h"
#include "core/ListColumns.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/VisibleRows.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace competitions {
namespace {

constexpr double kTw = TwipPlacement::kTwipsPerPixel;
constexpr double kFrameTop = 480;
constexpr double kFrameLeft = 60;

int px(double twips) {
    return TwipPlacement::px(twips);
}

void place(QWidget* w, double left, double top, double width, double height) {
    TwipPlacement::place(w, left, top, width, height);
}

// One command in both of its forms. Where both names are given they must match after the
// three-letter prefix, because Toolbar1_ButtonClick() turns "tlbQuit" into "mnuQuit" by swapping
// the prefix. build() picks toolbar buttons by their position in the table, so reordering the
// entries also changes the toolbar.
struct Command {
    const char* item; // the menu item, nullptr for a toolbar button only
    const char* key;  // the toolbar button, nullptr for a menu item only
    const char* caption;
    const char* tip;
    QStyle::StandardPixmap icon;
};

// The menu "Файл" (also the competitions list's popup) and the toolbar.
const std::array<Command, 8> kCommands = {{
    {"mnuAddEvent", "tlbAddEvent", "Добавить соревнование", "Новое соревнование",
     QStyle::SP_FileDialogNewFolder},
    {"mnuOpenEvent", "tlbOpenEvent", "Открыть соревнование", "Открыть соревнование",
     QStyle::SP_DialogOpenButton},
    {"mnuDelEvent", "tlbDelEvent", "Удалить соревнование", "Удалить соревнование", QStyle::SP_TrashIcon},
    {"mnuEventCard", "tlbEventCard", "Карточка соревнования в Word", "Карточка соревнования",
     QStyle::SP_FileIcon},
    {"mnuEventReq", "tlbEventReq", "Заявка на участие", "Заявка на участие",
     QStyle::SP_FileDialogContentsView},
    {"mnuUnload", "tlbUnload", "Выгрузить участников (для Ferrandol)",
     "Выгрузить список участников (для Ferrandol)", QStyle::SP_DialogApplyButton},
    {nullptr, "tlbRes", "", "Показать результаты", QStyle::SP_FileDialogDetailedView},
    {"mnuQuit", "tlbQuit", "Выход", "Выход", QStyle::SP_DialogCloseButton},
}};

} // namespace

frmEventsAll::frmEventsAll(Context context, QWidget* parent) : QDialog(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("frmEventsAll"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);
    // The font is set before build(), since the list's least height is worked out there from the
    // controls as they are at that moment.
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    build();
    core::WindowRoom::resize(this, QSize(px(14610), px(8685)));
    // The first reading of data runs under the error reporter, as the later commands do. The
    // controls already exist by then.
    guarded([this] {
        // QToolBar creates its buttons as the actions are added, so they can be found only after
        // build().
        for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
            b->setAutoRaise(m_ctx.toolbarFlat);
        setWindowTitle(QStringLiteral("Все соревнования (") + m_ctx.state.SectionNAME + u')');
        // Rows are counted from 1 here: this asks for the first competition, unless the athlete
        // mode finds its own.
        FillEvents(1);
        // Without a card list to copy the look from, both lists keep the look they were built
        // with.
        if (m_ctx.cardList) {
            const core::Look look = core::LookStyle::of(m_ctx.cardList);
            core::LookStyle::apply(ListView1, look);
            core::LookStyle::apply(ListView2, look);
        }
    });
}

// Defined here, where frmMenuPic is a complete type, as the deletion of m_ownMenus needs.
frmEventsAll::~frmEventsAll() = default;

void frmEventsAll::showModal(Context context, QWidget* parent) {
    frmEventsAll w(std::move(context), parent);
    w.exec();
}

// Uses the menus handed over in the context when there are any, and otherwise makes its own on
// first use and keeps them. Later calls return the same object, so the action connected in
// connectControls() is the one the popup shows.
frmMenuPic& frmEventsAll::menus() {
    if (m_ctx.menus)
        return *m_ctx.menus;
    if (!m_ownMenus)
        m_ownMenus = std::make_unique<frmMenuPic>(m_ctx.state);
    return *m_ownMenus;
}

void frmEventsAll::guarded(const std::function<void()>& action) {
    refbooks::reportErrors(action);
}

void frmEventsAll::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    mnuFile = menuBar->addMenu(QStringLiteral("Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_form = new QWidget(this);
    m_form->installEventFilter(this);
    outer->addWidget(m_form, 1);
    Toolbar1 = new QToolBar(m_form);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));

    for (const Command& c : kCommands) {
        const QIcon icon = style()->standardIcon(c.icon);
        // The results command has no menu name, so it is skipped here and gets only a toolbar
        // button.
        if (c.item) {
            // Separators set the documents and the exit apart from the commands before them.
            if (QLatin1String(c.item) == QLatin1String("mnuEventCard") ||
                QLatin1String(c.item) == QLatin1String("mnuQuit"))
                mnuFile->addSeparator();
            QAction* a = mnuFile->addAction(icon, QString::fromUtf8(c.caption));
            a->setObjectName(QString::fromLatin1(c.item));
            // Each connection holds its own copy of the name, which is all menuClick() needs to
            // tell the commands apart.
            const QString item = a->objectName();
            connect(a, &QAction::triggered, this, [this, item] { menuClick(item); });
        }
    }
    // The toolbar: exit first, then the competition, the documents and the results.
    const auto addButton = [this](const Command& c) {
        QAction* a = Toolbar1->addAction(style()->standardIcon(c.icon), QString());
        a->setObjectName(QString::fromLatin1(c.key));
        a->setToolTip(QString::fromUtf8(c.tip));
        const QString key = a->objectName();
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    };
    // The indexes are positions in kCommands: 7 exit, 0 to 2 add, open and delete, 3 to 5 the
    // documents, 6 the results.
    addButton(kCommands[7]);
    Toolbar1->addSeparator();
    for (int i = 0; i < 3; ++i)
        addButton(kCommands[static_cast<size_t>(i)]);
    Toolbar1->addSeparator();
    for (int i = 3; i < 6; ++i)
        addButton(kCommands[static_cast<size_t>(i)]);
    Toolbar1->addSeparator();
    addButton(kCommands[6]);
    Toolbar1->addSeparator();
    // The team's representatives: kept hidden, as the window always kept them.
    QAction* rep = mnuFile->addAction(QStringLiteral("Представители Команды"));
    rep->setObjectName(QStringLiteral("mnuEventRep"));
    rep->setVisible(false);
    connect(rep, &QAction::triggered, this, [this] { menuClick(QStringLiteral("mnuEventRep")); });
    QAction* repButton = Toolbar1->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView), QString());
    repButton->setObjectName(QStringLiteral("tlbEventRep"));
    repButton->setToolTip(QStringLiteral("Представители Команды (для Заявки)"));
    repButton->setVisible(false);
    connect(repButton, &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("tlbEventRep")); });

    Frame1 = new QGroupBox(QStringLiteral("Соревнования"), m_form);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The columns stand in the order in which FillEvents() fills a row, and cells are read back by
    // the CompetitionList numbers, so all three must change together. Key and Day have no width:
    // Key identifies the competition and Day is the column the list is sorted by.
    ListView1 = new athletes::HistoryListView(QStringLiteral("ListView1"),
                                              {{"Дата с", 1000},
                                               {"Дата по", 1000},
                                               {"Название", 2600},
                                               {"Город", 1200},
                                               {"Уровень", 1000},
                                               {"Key", 0},
                                               {"Day", 0}},
                                              {0, 1, 2, 3, 4, 5, 6}, Frame1);
    // The dates whole; the competition's name takes what is left.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView1,
                               {{CompetitionList::From, Kind::Value},
                                {CompetitionList::To, Kind::Value},
                                {CompetitionList::Name, Kind::Name, px(PaneLayout::kNameColumnLeast)},
                                {CompetitionList::City, Kind::Text},
                                {CompetitionList::Level, Kind::Text}});
    Frame2 = new QGroupBox(QStringLiteral("Участники"), m_form);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    ListView2 = new ParticipantsList(Frame2);

    imgSplitter = new SplitterHandle(m_form);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    picSplitter = new QWidget(m_form);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter->setPalette(grey);
    picSplitter->hide();
    StatusBar1 = new core::ElidingStatusBar(m_form);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    setMinimumWidth(px(PaneLayout::kMinWindowWidth));
    // The lists are 2010 twips lower than the window's inside: they keep a
    // few rows however low the window is made.
    m_form->setMinimumHeight(px(2010) + core::VisibleRows::height(ListView1, core::VisibleRows::kRows));
    // Comes last because it connects to the lists and the splitter made above, and because its
    // first use of menus() may create the window's own menus.
    connectControls();
}

void frmEventsAll::connectControls() {
    // The row the signal names: a mouse press makes a row current before it
    // selects it, so the selection still holds the row left.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // clear() reports a null current row, and filling or deleting changes the current row
        // without a user's choice. Neither may start a reading of participants.
        if (!m_filling && current)
            guarded([this, current] { ListView1_ItemClick(ListView1->indexOfTopLevelItem(current)); });
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { ListView1_DblClick(); }); });
    connect(ListView1, &athletes::HistoryListView::enterPressed, this,
            [this] { guarded([this] { ListView1_DblClick(); }); });
    connect(ListView1, &athletes::HistoryListView::rightReleased, this, [this](const QPoint& at) {
        // The "Файл" menu doubles as the popup and opens only over a list that has rows.
        if (ListView1->topLevelItemCount() > 0)
            mnuFile->exec(at);
    });
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { mnuRes_Click(); }); });
    connect(ListView2, &athletes::HistoryListView::enterPressed, this,
            [this] { guarded([this] { mnuRes_Click(); }); });
    connect(ListView2, &athletes::HistoryListView::rightReleased, this, [this](const QPoint& at) {
        if (ListView2->topLevelItemCount() > 0)
            menus().PopupMenu(QStringLiteral("mnuPopUp15"), at);
    });
    // The window is the context object of the connection, so Qt drops it when the window is
    // destroyed, even where the menus come from outside and live on.
    connect(menus().item(QStringLiteral("mnuRes1")), &QAction::triggered, this,
            [this] { guarded([this] { mnuRes_Click(); }); });

    // A drag moves only the grey bar. The panes are laid out once, on release, so the lists are
    // not resized at every mouse step.
    connect(imgSplitter, &SplitterHandle::pressed, this, [this] {
        place(picSplitter, m_splitterLeft, imgSplitter->y() * kTw,
              PaneLayout::dragWidth(PaneLayout::kSplitterWidth), imgSplitter->height() * kTw - 20);
        picSplitter->show();
        // The bar has to lie above the frames and lists it is dragged across.
        picSplitter->raise();
        m_dragging = true;
    });
    connect(imgSplitter, &SplitterHandle::moved, this, [this](int x) {
        // Moves that come without a press before them are ignored. The handle reports pixels, so
        // they are converted to twips for dragLeft() and the result back to pixels.
        if (m_dragging)
            picSplitter->move(px(PaneLayout::dragLeft(m_splitterLeft, x * kTw, m_form->width() * kTw)),
                              picSplitter->y());
    });
    connect(imgSplitter, &SplitterHandle::released, this, [this] {
        if (!m_dragging)
            return;
        // The bar's own place is the new splitter position. It goes through SizeControls(), which
        // stores the position PaneLayout settles on.
        SizeControls(picSplitter->x() * kTw);
        picSplitter->hide();
        m_dragging = false;
    });
}

// True while MainState says the window was called from frmMainTable. The lists then look for the
// athlete and competition already held in the state. Opening or adding a competition from here
// overwrites EvCallFrom, so the mode ends with that.
bool frmEventsAll::athleteMode() const {
    return m_ctx.state.EvCallFrom == QLatin1String("frmMainTable");
}

// ---------------------------------------------------------------- the lists

void frmEventsAll::FillEvents(int n) {
    // Until the flag is cleared, row changes do not reach ListView1_ItemClick(), so the
    // participants are read once at the end and not for every row passed on the way.
    m_filling = true;
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    for (const CompetitionList::Row& r : CompetitionList::read(m_ctx.database, m_ctx.state.SectionKEY))
        items << new SortedItem(QStringList{r.from, r.to, r.name, r.city, r.level, r.key, r.day});
    ListView1->addTopLevelItems(items);
    // Sorted before a row is chosen, because n counts rows in the order shown.
    ListView1->sortItems(CompetitionList::Day, Qt::AscendingOrder);
    const int count = ListView1->topLevelItemCount();
    // Has to come before the clamp below: std::clamp is undefined when its upper bound, here 0, is
    // less than its lower bound of 1.
    if (count == 0) {
        m_filling = false;
        return;
    }
    // Turns the number counted from 1 into a row index and keeps it inside the list: with 3
    // competitions, n = 5 gives row 2 and n = 0 gives row 0.
    int row = std::clamp(n, 1, count) - 1;
    if (athleteMode())
        for (int i = 0; i < count; ++i)
            if (ListView1->cell(i, CompetitionList::Key) == m_ctx.state.EventNumber) {
                // In the athlete mode the competition held in the state wins over n. When its key
                // is not in the list, the clamped row stays.
                row = i;
                break;
            }
    ListRows::select(ListView1, row);
    // The row handler is muted at this point, so the key it would have stored is stored here for
    // FillGirls().
    m_shownKey = ListView1->cell(row, CompetitionList::Key);
    m_filling = false;
    FillGirls();
}

// Lists the participants of m_shownKey, not of the selected row, so callers must set that key
// first.
void frmEventsAll::FillGirls() {
    ListView2->clear();
    for (const ParticipantRow& r : EventStore(m_ctx.database).participants(m_shownKey))
        ListView2->addParticipant(r);
    ListView2->Numeration();
    const int count = ListView2->topLevelItemCount();
    if (count == 0)
        return;
    // Ordinarily the first participant is selected. In the athlete mode it is the one whose key is
    // in the state, and if that athlete is not among them, this code selects no row.
    if (!athleteMode()) {
        ListRows::select(ListView2, 0);
    } else {
        for (int i = 0; i < count; ++i)
            if (ListView2->cell(i, ParticipantRow::GirlKey) == m_ctx.state.GirlKey) {
                ListRows::select(ListView2, i);
                break;
            }
    }
    // The competition shown is the current row, also while a click has not
    // yet selected it.
    QTreeWidgetItem* current = ListView1->currentItem();
    const int comp = current ? ListView1->indexOfTopLevelItem(current) : -1;
    const StatusLines::Line line = StatusLines::list(ListView1->cell(comp, CompetitionList::From),
                                                     ListView1->cell(comp, CompetitionList::To),
                                                     ListView1->cell(comp, CompetitionList::Name), count);
    StatusBar1->showLine(line.named, line.count);
}

void frmEventsAll::ListView1_ItemClick(int row) {
    if (row < 0)
        return;
    // The key is set before the refill because FillGirls() takes no argument and reads it from the
    // member.
    m_shownKey = ListView1->cell(row, CompetitionList::Key);
    FillGirls();
}

// Rereads the lists after a save. The row number is taken before FillEvents() clears the list and
// is passed on counted from 1: row 2 becomes 3, which the clamp turns back into row 2. With
// nothing selected it asks for the first row.
void frmEventsAll::refillAfterSave() {
    const int row = ListRows::selected(ListView1);
    FillEvents(ListView1->topLevelItemCount() > 0 && row >= 0 ? row + 1 : 1);
    // The list was rebuilt from scratch, so the chosen row is scrolled back into view.
    if (QTreeWidgetItem* item = ListView1->currentItem())
        ListView1->scrollToItem(item);
}

// ---------------------------------------------------------------- commands

void frmEventsAll::DelEvent() {
    const int row = ListRows::selected(ListView1);
    if (row < 0)
        return;
    if (ui::prompt().msgBox(QStringLiteral("Удалить соревнование ") +
                                ListView1->cell(row, CompetitionList::Name) + u'?',
                            ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // Read while the row still exists; once it is taken out, this index belongs to the next
    // competition.
    m_shownKey = ListView1->cell(row, CompetitionList::Key);
    CompetitionList::remove(m_ctx.database, m_shownKey);
    // Taking out the current row makes Qt pick another one, which would start a refill in the
    // middle of the deletion.
    m_filling = true;
    // takeTopLevelItem() hands over ownership of the row, so the unique_ptr deletes it at the end
    // of the function.
    std::unique_ptr<QTreeWidgetItem> gone(ListView1->takeTopLevelItem(row));
    ListView2->clear();
    if (ListView1->topLevelItemCount() > 0) {
        ListRows::select(ListView1, 0);
        m_shownKey = ListView1->cell(0, CompetitionList::Key);
        // Cleared before the participants are read, so an error thrown there does not leave the
        // row handler muted.
        m_filling = false;
        FillGirls();
    }
    m_filling = false;
    // Called after each completed deletion, also when no competition is left.
    m_ctx.hooks.FillEvent();
}

// Opens the selected competition in the editor; the double click, the Enter key, the menu and the
// toolbar all end here.
void frmEventsAll::ListView1_DblClick() {
    const int row = ListRows::selected(ListView1);
    if (row < 0)
        return;
    MainState& s = m_ctx.state;
    // The editor takes its mode and key from MainState, so these three fields are set before it is
    // constructed.
    s.toAdd = false;
    s.EvCallFrom = QStringLiteral("frmEventsAll");
    s.EventNumber = ListView1->cell(row, CompetitionList::Key);
    frmEventEdit editor(m_ctx, this);
    // Lets a save in the editor refill the lists of this window while the editor is still open.
    editor.setListWindow(this);
    editor.exec();
}

// Needs no selected row, so it also works on an empty list. EventNumber is left alone here, since
// toAdd is what tells the editor to start a new competition.
void frmEventsAll::AddEvent() {
    MainState& s = m_ctx.state;
    s.toAdd = true;
    s.EvCallFrom = QStringLiteral("frmEventsAll");
    frmEventEdit editor(m_ctx, this);
    editor.setListWindow(this);
    editor.exec();
}

void frmEventsAll::mnuRes_Click() {
    // In the athlete mode the participants list may have no selected row:
    // there is then no participant to open.
    const int row = ListRows::selected(ListView2);
    if (row < 0 || ListRows::selected(ListView1) < 0)
        return;
    // The result window finds its participant through the state, so the key is stored before it
    // opens.
    m_ctx.state.GirlKey = ListView2->cell(row, ParticipantRow::GirlKey);
    m_ctx.state.CallFrom = QStringLiteral("frmEventsAll");
    frmEvent::Caller caller;
    caller.participants = ListView2;
    // Passed as a function, so the selected row is read when the result window asks for it and not
    // once in advance. The values go by position, name first, which differs from the column order
    // of the list.
    caller.competition = [this] {
        const int r = ListRows::selected(ListView1);
        return frmEvent::Competition{
            ListView1->cell(r, CompetitionList::Name),  ListView1->cell(r, CompetitionList::From),
            ListView1->cell(r, CompetitionList::To),    ListView1->cell(r, CompetitionList::City),
            ListView1->cell(r, CompetitionList::Level), ListView1->cell(r, CompetitionList::Key)};
    };
    frmEvent::showModal(m_ctx, caller, this);
}

void frmEventsAll::EventCard() {
    m_ctx.documents.EventCard(*this);
}

void frmEventsAll::EventReq() {
    // Points the state at the competition whose participants are shown. Otherwise EventNumber
    // could still be that of the one opened last.
    m_ctx.state.EventNumber = m_shownKey;
    m_ctx.documents.EventReq(*this);
}

void frmEventsAll::UnloadList() {
    m_ctx.documents.UnloadList(*this);
}

void frmEventsAll::EventRep() {
    m_ctx.state.EventNumber = m_shownKey;
    m_ctx.documents.EventRep(*this);
}

// Runs a command by its menu name, for the menu and, through Toolbar1_ButtonClick(), for most of
// the toolbar. A name not listed here does nothing.
void frmEventsAll::menuClick(const QString& item) {
    guarded([this, &item] {
        // Adding and leaving are tested before this flag is used, so both work without
        // competitions. The commands after it need a row and are dropped quietly when there is
        // none.
        const bool empty = ListView1->topLevelItemCount() == 0;
        if (item == QLatin1String("mnuAddEvent"))
            AddEvent();
        else if (item == QLatin1String("mnuQuit"))
            close();
        else if (empty)
            return;
        else if (item == QLatin1String("mnuOpenEvent"))
            ListView1_DblClick();
        else if (item == QLatin1String("mnuDelEvent"))
            DelEvent();
        else if (item == QLatin1String("mnuEventCard"))
            EventCard();
        else if (item == QLatin1String("mnuEventReq"))
            EventReq();
        else if (item == QLatin1String("mnuUnload"))
            UnloadList();
        else if (item == QLatin1String("mnuEventRep"))
            EventRep();
    });
}

void frmEventsAll::Toolbar1_ButtonClick(const QString& key) {
    // Has no entry in menuClick(), so it is handled here, and it needs both a competition and a
    // participant to be listed.
    if (key == QLatin1String("tlbRes")) {
        if (ListView1->topLevelItemCount() > 0 && ListView2->topLevelItemCount() > 0)
            guarded([this] { mnuRes_Click(); });
        return;
    }
    // tlbAddEvent is the menu's mnuAddEvent, and so on.
    menuClick(QStringLiteral("mnu") + key.mid(3));
}

// ---------------------------------------------------------------- layout

bool frmEventsAll::eventFilter(QObject* watched, QEvent* event) {
    // Watches the inner widget rather than the dialog, because its size already leaves out the
    // menu bar. The event is passed on to QDialog afterwards.
    if (watched == m_form && event->type() == QEvent::Resize)
        SizeControls(m_splitterLeft);
    return QDialog::eventFilter(watched, event);
}

void frmEventsAll::SizeControls(double x) {
    const double w = m_form->width() * kTw;
    const double h = m_form->height() * kTw;
    if (h <= 0)
        return;
    const double status = 330;
    const PaneLayout::List l = PaneLayout::list(x, w, h, status, kFrameLeft);
    // The position PaneLayout returns replaces the one asked for, so the next resize or drag
    // starts from the place actually used.
    m_splitterLeft = l.x;
    place(Toolbar1, 0, 0, w, 420);
    place(Frame1, kFrameLeft, kFrameTop, l.leftWidth, l.frameHeight);
    place(ListView1, 90, 270, l.list1Width, l.list1Height);
    place(Frame2, l.rightLeft, kFrameTop, l.rightWidth, l.frameHeight);
    place(ListView2, 90, 270, l.list2Width, l.list2Height);
    place(imgSplitter, l.x, kFrameTop, PaneLayout::kSplitterWidth, l.frameHeight);
    // Keeps the drag bar where it is and changes only its height, so a resize during a drag does
    // not lose the position.
    place(picSplitter, picSplitter->x() * kTw, kFrameTop, -1, l.frameHeight);
    place(StatusBar1, 0, h - status, w, status);
}

} // namespace competitions
