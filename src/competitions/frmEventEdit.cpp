/*
 * Edits one competition: its name, city, level and dates above two lists, the athletes who can be
 * added and the participants already in it. Opening fills the choices and the athletes first, then
 * loads the stored competition when MainState says one is being edited rather than added. Header
 * edits, additions and removals stay on screen and raise EventChanged; SaveEvent writes everything
 * at once and lowers it. Commands that work on a stored competition pass through askSave first.
 * m_loading silences the header handlers during filling, and m_quiet silences the athletes list
 * while code changes its rows.
 */
#include "competitions/frmEventEdit.h"

#include "athletes/HistoryListView.h"
#include "competitions/CompetitionDocuments.h"
#include "competitions/EventAthletes.h"
#include "competitions/EventChoices.h"
#include "competitions/ListRows.h"
#include "competitions/PaneLayout.h"
#include "competitions/ParticipantsList.h"
#include "competitions/SaveFailure.h"
#include "competitions/SortedItem.h"
#include "competitions/SplitterHandle.h"
#include "competitions/StatusLines.h"
#include "competitions/TwipPlacement.h"
#include "competitions/frmEvent.h"
#include "competitions/frmEventsAll.h"
#include "core/ElidingStatusBar.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "platform/system/Clock.h"
#include "platform/ui/KeyReleaseGate.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace competitions {
namespace {

// Layout figures here are twips while Qt reports pixels, so the splitter handlers multiply widget
// sizes and mouse positions by this before calculating.
constexpr double kTw = TwipPlacement::kTwipsPerPixel;
constexpr double kFrameTop = 1260;

int px(double twips) {
    return TwipPlacement::px(twips);
}

void place(QWidget* w, double left, double top, double width, double height) {
    TwipPlacement::place(w, left, top, width, height);
}

// Column positions in ListView1. They must match the order of the strings FillList gives each row;
// columns 3 to 5 (group, coach, grade) are filled there too but need no name here.
enum AthleteColumn { Name = 0, Year = 1, Dob = 2, Key = 6, Number = 7, Day = 8 };

} // namespace

frmEventEdit::frmEventEdit(Context context, QWidget* parent) : QDialog(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("frmEventEdit"));
    setWindowTitle(QStringLiteral("Соревнование"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    build();
    // Enter in the search box acts on its release: only on one whose press came there.
    ui::KeyReleaseGate::install(Text6);
    core::WindowRoom::resize(this, QSize(px(15915), px(9060)));
    // Loading comes last because it writes into the widgets build() creates, and it runs through
    // guarded because it reads the database.
    guarded([this] { Form_Load(); });
}

frmEventEdit::~frmEventEdit() = default;

// exec() blocks until the window closes, so the window can live on the stack.
void frmEventEdit::showModal(Context context, QWidget* parent) {
    frmEventEdit w(std::move(context), parent);
    w.exec();
}

// Uses the caller's menus when the context has them, otherwise creates one set on first use and
// keeps it. connectControls and the right-click popups must get the same object, or a chosen menu
// item would reach no handler.
frmMenuPic& frmEventEdit::menus() {
    if (m_ctx.menus)
        return *m_ctx.menus;
    if (!m_ownMenus)
        m_ownMenus = std::make_unique<frmMenuPic>(m_ctx.state);
    return *m_ownMenus;
}

// The common wrapper for handlers that may fail. Callers pass lambdas that capture locals by
// reference, and reject() reads its result straight after the call, so the action has to run
// before this returns.
void frmEventEdit::guarded(const std::function<void()>& action) {
    refbooks::reportErrors(action);
}

void frmEventEdit::connectControls() {
    connect(mnuSaveEvent, &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("tlbSaveEvent")); });
    connect(mnuEventCard, &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("tlbEventCard")); });
    connect(mnuReq, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(QStringLiteral("tlbReq")); });
    connect(mnuUnload, &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("tlbUnload")); });
    // Like the button: a new or changed competition is saved first, so that the
    // dialog never edits the team of the competition opened before.
    connect(mnuEventRep, &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("tlbEventRep")); });
    // Closing a visible QDialog calls reject(), so leaving by the menu asks about unsaved changes
    // as well.
    connect(mnuExit, &QAction::triggered, this, &frmEventEdit::close);
    // These are the indexes Command2_Click has a case for.
    for (int i : {0, 1, 2, 6})
        connect(Command2[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { guarded([this, i] { Command2_Click(i); }); });

    // The status line shows the name and the dates, so edits to those pass true and redraw it.
    // City and level pass false: they only mark the competition as changed.
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { headerEdited(true); });
    connect(Combo1, &QComboBox::activated, this, [this] { headerEdited(true); });
    for (QComboBox* c : {Combo2, Combo3}) {
        connect(c, &QComboBox::editTextChanged, this, [this] { headerEdited(false); });
        connect(c, &QComboBox::activated, this, [this] { headerEdited(false); });
    }
    for (QDateEdit* d : DTPicker1)
        connect(d, &QDateEdit::dateChanged, this, [this] { headerEdited(true); });
    // clicked comes from the user only, so the setChecked calls in Form_Load do not fill the list
    // a second time.
    for (QRadioButton* o : Option1)
        connect(o, &QRadioButton::clicked, this, [this] { guarded([this] { FillList(); }); });

    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { boldRow(row); });
    // itemChanged fires for fonts, numbers and check marks alike. The two flags and the column
    // test leave only changes to the name cell that the user made, which in practice means its
    // check box.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!m_quiet && !m_loading && column == Name)
            ListView1_ItemCheck(row);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { ListView1_DblClick(); }); });
    connect(ListView1, &athletes::HistoryListView::enterPressed, this,
            [this] { guarded([this] { ListView1_DblClick(); }); });
    connect(ListView1, &athletes::HistoryListView::rightReleased, this, [this](const QPoint& at) {
        Labels();
        if (ListView1->topLevelItemCount() > 0)
            menus().PopupMenu(QStringLiteral("mnuPopUp12"), at);
    });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmEventEdit::ListView1_ColumnClick);

    connect(ListView2, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { mnuRes_Click(); }); });
    connect(ListView2, &athletes::HistoryListView::enterPressed, this,
            [this] { guarded([this] { mnuRes_Click(); }); });
    connect(ListView2, &athletes::HistoryListView::rightReleased, this, [this](const QPoint& at) {
        if (ListView2->topLevelItemCount() > 0)
            menus().PopupMenu(QStringLiteral("mnuPopUp11"), at);
    });
    // The menus may belong to the caller and outlive this window. Giving this as the receiver
    // makes Qt drop the connections when the window is destroyed.
    frmMenuPic& host = menus();
    connect(host.item(QStringLiteral("mnuEventIn")), &QAction::triggered, this,
            [this] { guarded([this] { mnuEventIn_Click(); }); });
    connect(host.item(QStringLiteral("mnuEventOut")), &QAction::triggered, this,
            [this] { guarded([this] { mnuEventOut_Click(); }); });
    connect(host.item(QStringLiteral("mnuRes")), &QAction::triggered, this,
            [this] { guarded([this] { mnuRes_Click(); }); });

    // Dragging moves only the picSplitter marker; the panes keep their sizes until the button is
    // released.
    connect(imgSplitter, &SplitterHandle::pressed, this, [this] {
        place(picSplitter, m_splitterLeft, kFrameTop, PaneLayout::dragWidth(PaneLayout::kSplitterWidth),
              imgSplitter->height() * kTw - 20);
        picSplitter->show();
        picSplitter->raise();
        m_dragging = true;
    });
    connect(imgSplitter, &SplitterHandle::moved, this, [this](int x) {
        if (!m_dragging)
            return;
        // The mouse position and the form width go in as twips, and the resulting left edge is
        // turned back into pixels for move().
        const double left = PaneLayout::dragLeft(m_splitterLeft, x * kTw, m_form->width() * kTw);
        picSplitter->move(px(left), picSplitter->y());
    });
    connect(imgSplitter, &SplitterHandle::released, this, [this] {
        if (!m_dragging)
            return;
        // The marker's final position, read back in twips, becomes the new split.
        SizeControls(picSplitter->x() * kTw);
        picSplitter->hide();
        m_dragging = false;
    });
}

// ---------------------------------------------------------------- loading

void frmEventEdit::Form_Load() {
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        b->setAutoRaise(m_ctx.toolbarFlat);
    // Setting dates and texts below emits the same signals as user edits; headerEdited ignores
    // them while this is set.
    m_loading = true;
    const QDate today = sys::Clock::today();
    for (QDateEdit* d : DTPicker1)
        d->setDate(today);
    Combo1->addItems(EventChoices::names(m_ctx.database));
    Combo2->addItems(EventChoices::cities(m_ctx.database));
    Combo3->addItems(EventChoices::levels(m_ctx.database));
    // Adding items to an empty combo box selects the first one. Clearing the index and the text
    // makes a new competition start blank instead of with the first name, city and level.
    for (QComboBox* c : {Combo1, Combo2, Combo3}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // The ladder and the option buttons must be ready before FillList, which passes both to the
    // athletes query.
    m_ladder = GradeLadder::read(m_ctx.database);
    Option1[1]->setChecked(m_ctx.state.EvShowAll);
    Option1[0]->setChecked(!m_ctx.state.EvShowAll);
    m_loading = false;
    FillList();
    if (!m_ctx.state.toAdd)
        LoadEvent();
    // LoadEvent runs with m_loading already off, so filling the boxes raises this flag. Lowering
    // it afterwards keeps an untouched competition from asking to be saved on closing.
    EventChanged = false;
    ListView1->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    if (m_ctx.cardList) {
        const core::Look look = core::LookStyle::of(m_ctx.cardList);
        core::LookStyle::apply(ListView1, look);
        core::LookStyle::apply(ListView2, look);
    }
}

// Rebuilds the athletes list for the current section and the chosen option. Every row is created
// anew and unticked, so earlier ticks are lost and Labels brings the tick count back to 0.
void frmEventEdit::FillList() {
    m_quiet = true;
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    for (const EventAthletes::Row& a :
         EventAthletes::read(m_ctx.database, m_ctx.state.SectionKEY, Option1[1]->isChecked(), m_ladder)) {
        // The order of the strings is that of AthleteColumn. The empty one is Number, which is
        // known only after sorting.
        auto* item = new SortedItem(
            QStringList{a.name, a.year, a.dob, a.group, a.coach, a.grade, a.key, QString(), a.day});
        for (int i : {1, 2, 5, 7})
            item->setTextAlignment(i, Qt::AlignCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Name, Qt::Unchecked);
        items << item;
    }
    ListView1->addTopLevelItems(items);
    // Sorting by Dob names the Day column as its key, and any other column sets -1. The property
    // must be in place before sortItems runs.
    ListView1->setProperty("sortKeyColumn", m_sortColumn == Dob ? Day : -1);
    ListView1->sortItems(m_sortColumn, m_sortOrder);
    // Numbers follow the sorted order, so the top row gets 1.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setText(Number, QString::number(i + 1));
    m_quiet = false;
    Label15->setText(QString::number(ListView1->topLevelItemCount()));
    Labels();
}

void frmEventEdit::LoadEvent() {
    const auto stored = EventStore(m_ctx.database).load(m_ctx.state.EventNumber);
    ListView2->clear();
    // A field with no stored value leaves its box as Form_Load set it: blank text or today's date.
    if (stored) {
        if (stored->name)
            Combo1->setEditText(*stored->name);
        if (stored->city)
            Combo2->setEditText(*stored->city);
        if (stored->level)
            Combo3->setEditText(*stored->level);
        if (stored->from)
            DTPicker1[0]->setDate(*stored->from);
        if (stored->to)
            DTPicker1[1]->setDate(*stored->to);
        for (const ParticipantRow& r : stored->rows)
            ListView2->addParticipant(r);
    }
    ListView2->Numeration();
    if (ListView2->topLevelItemCount() > 0)
        ListRows::select(ListView2, 0);
    // Opened from the main table, the window selects that table's athlete instead of the first
    // row. The same athlete may be entered more than once; the first entry wins.
    if (m_ctx.state.EvCallFrom == QLatin1String("frmMainTable"))
        for (int i = 0; i < ListView2->topLevelItemCount(); ++i)
            if (ListView2->cell(i, ParticipantRow::GirlKey) == m_ctx.state.GirlKey) {
                ListRows::select(ListView2, i);
                break;
            }
    Numeration();
    FillSB();
}

// ---------------------------------------------------------------- header and status

void frmEventEdit::headerEdited(bool statusLine) {
    if (m_loading)
        return;
    EventChanged = true;
    if (statusLine)
        FillSB();
}

// Builds the line from the boxes and the list on screen, so it shows unsaved edits too. Call it
// after any change to the number of participants.
void frmEventEdit::FillSB() {
    const StatusLines::Line line = StatusLines::editor(DTPicker1[0]->date(), DTPicker1[1]->date(),
                                                       Combo1->currentText(), ListView2->topLevelItemCount());
    StatusBar1->showLine(line.named, line.count);
}

// Call after adding or removing participants: it renumbers the rows and updates the total beside
// the list.
void frmEventEdit::Numeration() {
    ListView2->Numeration();
    Label12->setText(QString::number(ListView2->topLevelItemCount()));
}

// Takes the text of the boxes rather than the chosen index, so a value typed by hand is stored
// too. The order must match the fields of EventHeader.
EventHeader frmEventEdit::header() const {
    return {Combo1->currentText(), Combo2->currentText(), Combo3->currentText(), DTPicker1[0]->date(),
            DTPicker1[1]->date()};
}

// ---------------------------------------------------------------- the athletes list

void frmEventEdit::boldRow(QTreeWidgetItem* row) {
    // setFont emits itemChanged, and on the name column that would lead through
    // ListView1_ItemCheck back here. The former value is restored rather than cleared, since a
    // caller may already have set it. A null row leaves no row bold.
    const bool was = m_quiet;
    m_quiet = true;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        for (int c = 0; c < ListView1->columnCount(); ++c) {
            QFont f = item->font(c);
            f.setBold(item == row);
            item->setFont(c, f);
        }
    }
    m_quiet = was;
}

// Clears the tick without running ListView1_ItemCheck, so bold and selection stay put. The tick
// count is not updated either; callers set Label4 themselves.
void frmEventEdit::untick(QTreeWidgetItem* row) {
    const bool was = m_quiet;
    m_quiet = true;
    row->setCheckState(Name, Qt::Unchecked);
    m_quiet = was;
}

// Runs for ticking and unticking alike: the row touched becomes the bold, selected one, and the
// ticks are counted again.
void frmEventEdit::ListView1_ItemCheck(QTreeWidgetItem* row) {
    boldRow(row);
    ListRows::select(ListView1, ListView1->indexOfTopLevelItem(row));
    Labels();
}

void frmEventEdit::Labels() {
    int ticked = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(Name) == Qt::Checked)
            ++ticked;
    Label4->setText(QString::number(ticked));
}

// Runs on key release, when the box already holds the typed character. Enter moves the focus to
// the list, where another Enter adds the found athlete. Other keys repeat the search from scratch,
// so without a match nothing stays selected or bold.
void frmEventEdit::Text6_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ListView1->setFocus();
        return;
    }
    ListView1->clearSelection();
    boldRow(nullptr);
    QStringList names;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        names << ListView1->topLevelItem(i)->text(Name);
    // names was collected in row order, so the index found is also the row number.
    const int found = EventAthletes::findByStart(names, Text6->text());
    if (found < 0)
        return;
    ListRows::select(ListView1, found);
    boldRow(ListView1->topLevelItem(found));
}

// Each click reverses the order, even on a different column: from Name ascending, a click on Year
// sorts it descending. Both values are kept for the next FillList. Row numbers are not reassigned
// here and travel with their rows.
void frmEventEdit::ListView1_ColumnClick(int column) {
    m_sortColumn = column;
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->setProperty("sortKeyColumn", column == Dob ? Day : -1);
    ListView1->sortItems(column, m_sortOrder);
}

void frmEventEdit::ListView1_DblClick() {
    if (QTreeWidgetItem* row = ListView1->currentItem(); row && row->isSelected()) {
        // The tick is set quietly because mnuEventIn_Click clears it again at once. That call
        // takes every ticked or selected row, so athletes ticked earlier are added along with this
        // one.
        m_quiet = true;
        row->setCheckState(Name, Qt::Checked);
        m_quiet = false;
    }
    mnuEventIn_Click();
}

// ---------------------------------------------------------------- the participants

void frmEventEdit::mnuEventIn_Click() {
    // Each athlete added in this pass starts with the section's first type.
    const QString type = EventChoices::firstType(m_ctx.database, m_ctx.state.SectionKEY);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* a = ListView1->topLevelItem(i);
        // Either a tick or a selection is enough to be added.
        if (a->checkState(Name) != Qt::Checked && !a->isSelected())
            continue;
        const QString key = a->text(Key);
        bool add = true;
        // Asks for each existing entry of the same athlete, and the first No ends the search. With
        // two entries already there, a third needs two Yes answers.
        for (int p = 0; p < ListView2->topLevelItemCount() && add; ++p)
            if (ListView2->cell(p, ParticipantRow::GirlKey) == key)
                add =
                    ui::prompt().msgBox(
                        a->text(Name) + QStringLiteral(" уже есть в списке участников, все равно добавить?"),
                        ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
        if (add) {
            // The remaining fields keep their defaults. The row's own key arrives from the store
            // once the competition is saved.
            ParticipantRow row;
            row.name = a->text(Name);
            row.ageGroup = a->text(Year);
            row.type = type;
            row.girlKey = key;
            ListView2->addParticipant(row);
            EventChanged = true;
        }
        // The tick goes whether the athlete was added or declined, which is why the count below
        // can simply be set to 0.
        untick(a);
    }
    Label4->setText(QStringLiteral("0"));
    Numeration();
    FillSB();
}

void frmEventEdit::mnuEventOut_Click() {
    const int row = ListRows::selected(ListView2);
    if (row < 0)
        return;
    // takeTopLevelItem hands the row over to the caller, and the unique_ptr deletes it. Only the
    // screen changes; the database is not touched until SaveEvent.
    std::unique_ptr<QTreeWidgetItem> gone(ListView2->takeTopLevelItem(row));
    EventChanged = true;
    Numeration();
    FillSB();
}

void frmEventEdit::Command2_Click(int index) {
    switch (index) {
    case 0:
        mnuEventIn_Click();
        break;
    case 1:
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            untick(ListView1->topLevelItem(i));
        Label4->setText(QStringLiteral("0"));
        break;
    case 2:
        // An empty list returns before the question is asked.
        if (ListView2->topLevelItemCount() == 0 ||
            ui::prompt().msgBox(QStringLiteral("Удалить из соревнования всех участников?"),
                                ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return;
        ListView2->clear();
        Label12->setText(QStringLiteral("0"));
        EventChanged = true;
        FillSB();
        break;
    case 6:
        mnuEventOut_Click();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- saving

bool frmEventEdit::nameIsBlank() {
    // A name made only of spaces counts as blank. The user is warned and put back in the name box.
    if (!Combo1->currentText().trimmed().isEmpty())
        return false;
    ui::prompt().msgBox(QStringLiteral("Не указано название соревнования!"), ui::Buttons::Ok,
                        ui::Icon::Warning);
    Combo1->setFocus();
    return true;
}

// Sends the header and the whole participants list in one request and returns true only when the
// store accepted it. On a database error the message is shown, and EventNumber, toAdd and
// EventChanged keep their values, so the user can try again.
bool frmEventEdit::SaveEvent() {
    if (nameIsBlank())
        return false;
    MainState& s = m_ctx.state;
    EventStore::Save request{s.toAdd, s.EventNumber, s.SectionKEY, header(), ListView2->participants()};
    EventStore::Saved saved;
    try {
        saved = EventStore(m_ctx.database).save(request);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(SaveFailure::text(e), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // Only a committed save changes the editor, so that saving again after a
    // failure stores the same competition and participants once.
    s.EventNumber = saved.eventKey;
    s.toAdd = false;
    // Keys come back in the order the rows were sent: keys[0] belongs to row 0, keys[1] to row 1.
    // The list must therefore not be sorted or changed between participants() and this loop.
    for (int i = 0; i < static_cast<int>(saved.keys.size()); ++i)
        ListRows::setCell(ListView2, i, ParticipantRow::Key, saved.keys[static_cast<size_t>(i)]);
    EventChanged = false;
    m_ctx.hooks.FillEvent();
    // The window with all competitions is refilled only when this editor was opened from it.
    if (m_listWindow && s.EvCallFrom == QLatin1String("frmEventsAll"))
        m_listWindow->refillAfterSave();
    return true;
}

// Returns true when the caller may go on with a stored competition. A new one asks even if nothing
// was typed, because toAdd stays true until the first save. Answering No, leaving the name blank
// or a failed save returns false and drops the command.
bool frmEventEdit::askSave(const QString& question) {
    if (!m_ctx.state.toAdd && !EventChanged)
        return true;
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return false;
    return !nameIsBlank() && SaveEvent();
}

void frmEventEdit::mnuRes_Click() {
    if (ListRows::selected(ListView2) < 0)
        return;
    if (!askSave(QStringLiteral("Соревнование не сохранено. Сохранить?")))
        return;
    // The result window reads its caller mode from here, so this must be set before it opens.
    m_ctx.state.CallFrom = QStringLiteral("frmEventEdit");
    frmEvent::Caller caller;
    caller.participants = ListView2;
    // The boxes are read each time the function is called, not copied now. It holds this, so it
    // must not be used after the editor is gone.
    caller.competition = [this] {
        return frmEvent::Competition{Combo1->currentText(),
                                     DTPicker1[0]->date().toString(QStringLiteral("dd.MM.yyyy")),
                                     DTPicker1[1]->date().toString(QStringLiteral("dd.MM.yyyy")),
                                     Combo2->currentText(),
                                     Combo3->currentText(),
                                     m_ctx.state.EventNumber};
    };
    frmEvent::showModal(m_ctx, caller, this);
}

void frmEventEdit::EventReq() {
    if (askSave(QStringLiteral("Соревнование не сохранено. Для формирования заявки необходимо сохранить "
                               "соревнование. Сохранить?")))
        m_ctx.documents.EventReq(*this);
}

void frmEventEdit::EventCard() {
    if (askSave(QStringLiteral("Соревнование не сохранено. Для печати карточки необходимо сохранить "
                               "соревнование. Сохранить?")))
        m_ctx.documents.EventCard(*this);
}

// Asks for no save, unlike the other document commands, so it also works on a competition that is
// new or has unsaved edits.
void frmEventEdit::UnloadList() {
    m_ctx.documents.UnloadList(*this);
}

void frmEventEdit::EventRep() {
    if (askSave(QStringLiteral("Соревнование не сохранено. Сохранить?")))
        m_ctx.documents.EventRep(*this);
}

// Toolbar buttons and most menu items meet here by key, so both run the same checks under the same
// error handling. An unknown key does nothing.
void frmEventEdit::Toolbar1_ButtonClick(const QString& key) {
    guarded([this, &key] {
        if (key == QLatin1String("tlbSaveEvent"))
            SaveEvent();
        else if (key == QLatin1String("tlbEventCard"))
            EventCard();
        else if (key == QLatin1String("tlbReq"))
            EventReq();
        else if (key == QLatin1String("tlbUnload"))
            UnloadList();
        else if (key == QLatin1String("tlbEventRep"))
            EventRep();
        else if (key == QLatin1String("tlbRes"))
            mnuRes_Click();
        else if (key == QLatin1String("tlbExit"))
            close();
    });
}

// Escape, the close button and the exit commands all end here. Yes closes only if the save
// succeeds, No drops the changed mark and closes, Cancel stays. A new competition with no edits
// closes without a question, since only EventChanged is tested.
void frmEventEdit::reject() {
    bool close = true;
    if (EventChanged) {
        const ui::Answer a =
            ui::prompt().msgBox(QStringLiteral("Соревнования изменены. Сохранить изменения?"),
                                ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (a == ui::Answer::Cancel)
            close = false;
        else if (a == ui::Answer::Yes)
            // A blank name or a failed save keeps the window open with its edits.
            guarded([this, &close] { close = SaveEvent(); });
        else
            EventChanged = false;
    }
    // Remembered even when the window stays open; Form_Load reads it at the next opening to choose
    // the option.
    m_ctx.state.EvShowAll = Option1[1]->isChecked();
    if (close)
        QDialog::reject();
}

// ---------------------------------------------------------------- layout

bool frmEventEdit::eventFilter(QObject* watched, QEvent* event) {
    // The panes follow the size of the inner form, not that of the dialog.
    if (watched == m_form && event->type() == QEvent::Resize)
        Form_Resize();
    if (watched == Text6) {
        // Selecting is put off until the current event is done: a mouse click gives the focus
        // first and then places the cursor, which would clear a selection made at once.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, Text6, [this] { Text6->selectAll(); });
        else if (event->type() == QEvent::KeyRelease)
            guarded([this, event] { Text6_KeyUp(static_cast<QKeyEvent*>(event)->key()); });
    }
    // The event is passed on in every case, so the watched widgets still handle it themselves.
    return QDialog::eventFilter(watched, event);
}

} // namespace competitions
