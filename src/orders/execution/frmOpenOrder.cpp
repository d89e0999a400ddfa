/*
 * Shows the saved orders of the current section on the left and the lines of the selected order on
 * the right, and starts the commands on them. FillList reloads and selects quietly, so FillTables
 * has to follow it to load the lines and set m_currentKey, which the commands use.
 * MainState::SavedKey carries the selection across reloads and to the editor. While m_quiet is
 * set, the handlers ignore signals caused by the code's own changes. Database errors raised by
 * user actions end in guarded, and executing or cancelling an order goes through ExecutionFlow.
 */
#include "orders/execution/frmOpenOrder.h"

#include "core/DateText.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "orders/documents/OrderKinds.h"
#include "orders/editor/OrderAttachment.h"
#include "orders/editor/SavedOrders.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/ExecutionFlow.h"
#include "orders/execution/ExecutionTexts.h"
#include "orders/execution/RegisterActions.h"
#include "orders/execution/RegisterCalls.h"
#include "orders/execution/RegisterLayout.h"
#include "orders/execution/RegisterRows.h"
#include "platform/db/TextRules.h"
#include "platform/ui/KeyReleaseGate.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace orders {
namespace {

// A tree item holds a separate font for each column, so the whole row needs a loop. Copying the
// present font first keeps its other attributes.
void setItemBold(QTreeWidgetItem* item, bool bold) {
    for (int c = 0; c < item->columnCount(); ++c) {
        QFont f = item->font(c);
        f.setBold(bold);
        item->setFont(c, f);
    }
}

} // namespace

frmOpenOrder::frmOpenOrder(Context context, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(context)), m_splitterX(RegisterLayout::kStartSplitter) {
    setObjectName(QStringLiteral("frmOpenOrder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The controls must exist before their minimum sizes are read and their signals connected.
    // Loading comes last and runs guarded, so a database error shows a message and the window
    // still opens.
    build(this);
    keepFrameRoom();
    core::WindowRoom::resize(this, QSize(RegisterLayout::pixels(15000), RegisterLayout::pixels(8500)));
    wire();
    guarded([this] { Form_Load(); });
}

void frmOpenOrder::showModal(const Context& context, QWidget* parent) {
    frmOpenOrder w(context, parent);
    w.exec();
}

// Runs a handler and turns a database error into a message box, so that it does not escape into
// Qt's event loop. The rest of the handler is skipped after the error, and exceptions of other
// types pass through.
void frmOpenOrder::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
    }
}

void frmOpenOrder::wire() {
    // Connects an action to a member handler and puts guarded around it, so the handlers
    // themselves need no error handling.
    const auto on = [this](QAction* a, void (frmOpenOrder::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(mnuOpen, &frmOpenOrder::mnuOpen_Click);
    on(mnuNew, &frmOpenOrder::mnuNew_Click);
    on(mnuDelete, &frmOpenOrder::mnuDelete_Click);
    on(mnuMakeOrder, &frmOpenOrder::mnuMakeOrder_Click);
    on(mnuClipOrder, &frmOpenOrder::mnuClipOrder_Click);
    on(mnuView, &frmOpenOrder::mnuView_Click);
    on(mnuExit, &frmOpenOrder::mnuExit_Click);
    // Toolbar actions are told apart by object name; the name travels as the key to
    // Toolbar1_ButtonClick, which does its own guarding.
    for (QAction* a : Toolbar1->actions())
        if (a->objectName().startsWith(QLatin1String("tlb")))
            connect(a, &QAction::triggered, this,
                    [this, key = a->objectName()] { Toolbar1_ButtonClick(key); });
    // The popup entries come from a menu object handed in through the context. Naming this window
    // as receiver makes Qt drop the connections when the window is destroyed.
    if (m_ctx.menus) {
        const struct {
            const char* item;
            void (frmOpenOrder::*handler)();
        } popup[] = {{"mnuOpen1", &frmOpenOrder::mnuOpen1_Click},
                     {"mnuDelete1", &frmOpenOrder::mnuDelete1_Click},
                     {"mnuMakeOrder1", &frmOpenOrder::mnuMakeOrder1_Click},
                     {"mnuClipOrder1", &frmOpenOrder::mnuClipOrder1_Click},
                     {"mnuView1", &frmOpenOrder::mnuView1_Click}};
        for (const auto& p : popup)
            if (QAction* a = m_ctx.menus->item(QString::fromLatin1(p.item)))
                on(a, p.handler);
    }
    // The press is handled here, not a toggled signal, so setToggle can change the shown state
    // without executing or cancelling an order.
    connect(Check1, &ExecuteToggle::mouseDown, this, [this] { guarded([this] { Check1_MouseDown(); }); });
    connect(Check2, &QCheckBox::toggled, this, [this] {
        if (!m_quiet)
            guarded([this] { Check2_Click(); });
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            guarded([this] {
                FillList();
                FillTables();
            });
    });
    // Choosing another radio button emits toggled twice, once for the button going off and once
    // for the one going on. Testing chosen reloads the list once.
    for (QRadioButton* o : Option1)
        connect(o, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen && !m_quiet)
                guarded([this] {
                    FillList();
                    FillTables();
                });
        });
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_quiet && current)
            guarded([this, current] { ListView1_ItemClick(current); });
    });
    // Qt emits itemChanged for texts, fonts and colours as well as for ticks. The tick sits in the
    // name column, so other columns are passed over, and m_quiet covers the code's own changes to
    // that column.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_quiet && column == RegisterRows::Name)
            guarded([this, item] { ListView1_ItemCheck(item); });
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { mnuOpen_Click(); }); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int cell) { ListView1_ColumnClick(cell); });
    connect(ListView2, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_quiet)
            FillSB();
    });
    // The list receives key events itself, but mouse events go to its viewport, so both need the
    // filter.
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
    Text1->installEventFilter(this);
    imgSplitter->installEventFilter(this);
    // Enter acts on its release there: only on one whose press came there too.
    ui::KeyReleaseGate::install(ListView1);
    ui::KeyReleaseGate::install(Text1);
}

// ---------------------------------------------------------------- loading

void frmOpenOrder::Form_Load() {
    // Form_Load runs at opening and again after the editor returns. The kind box then goes back to
    // its first entry, while the chosen status button and the sort stay as they were.
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        if (b != Check1)
            b->setAutoRaise(m_ctx.toolbarFlat);
    setWindowTitle(QStringLiteral("Сохраненные приказы ") + u'(' + m_ctx.state.SectionNAME + u')');
    fillKinds();
    FillList();
    FillTables();
    core::LookStyle::apply(ListView1, m_ctx.tablesLook);
    core::LookStyle::apply(ListView2, m_ctx.tablesLook);
    keepFrameRoom();
    // The mark goes on the clicked header, which can differ from the compared cell: at the start
    // header 3 is marked while cell 13 is sorted.
    ListView1->header()->setSortIndicator(m_sort.markedHeader(),
                                          m_sort.ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmOpenOrder::fillKinds() {
    // Without the blocker, clearing and filling the box would set off list loads through
    // currentIndexChanged.
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    Combo1->addItem(QStringLiteral("Все приказы"), -1);
    // FillList filters by position, not by the data stored with the item. The kinds therefore have
    // to come as 0, 1, 2 and so on, so that position p stands for kind p - 1.
    for (const OrderKinds::Entry& k : OrderKinds(m_ctx.database).list())
        Combo1->addItem(k.name, k.kind);
    Combo1->setCurrentIndex(0);
    m_kinds.filled();
}

// Rebuilds the kind box when m_kinds reports it stale and puts the former position back if it
// still exists; otherwise the first entry stays chosen. The signal is blocked meanwhile, so the
// list is loaded once, by the calls at the end.
void frmOpenOrder::refreshKinds() {
    if (!m_kinds.stale())
        return;
    const int position = Combo1->currentIndex();
    fillKinds();
    if (position > 0 && position < Combo1->count()) {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(position);
    }
    FillList();
    FillTables();
}

// Checks the kinds whenever the window becomes active, for instance on coming back from another
// window. The event still goes on to QDialog.
bool frmOpenOrder::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        guarded([this] { refreshKinds(); });
    return QDialog::event(event);
}

// Loads the rows by the two filters, sorts them before any item exists and selects a row. The row
// selected is the one whose key is in SavedKey, or the top one if that order is not listed. Items
// are made anew, so ticks do not survive a reload.
void frmOpenOrder::FillList() {
    RegisterRows::Filter filter;
    filter.section = m_ctx.state.SectionKEY;
    // A combo box without a selection reports -1, which is treated as no kind filter.
    filter.kindPosition = std::max(0, Combo1->currentIndex());
    filter.status = Option1[1]->isChecked()   ? RegisterRows::StatusFilter::Executed
                    : Option1[2]->isChecked() ? RegisterRows::StatusFilter::NotExecuted
                                              : RegisterRows::StatusFilter::All;
    std::vector<QStringList> rows = RegisterRows::load(m_ctx.database, filter);
    RegisterRows::sort(rows, m_sort.cell(), m_sort.ascending());

    m_quiet = true;
    ListView1->clear();
    int select = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The constructor appends the item to the list, and cell i becomes column i, so the Cell
        // values serve as column numbers throughout this window.
        auto* item = new QTreeWidgetItem(ListView1, rows[i]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(RegisterRows::Name, Qt::Unchecked);
        item->setTextAlignment(RegisterRows::Position, Qt::AlignCenter);
        item->setTextAlignment(RegisterRows::Date, Qt::AlignCenter);
        item->setTextAlignment(RegisterRows::Created, Qt::AlignCenter);
        item->setForeground(RegisterRows::Name,
                            RegisterRows::nameColour(RegisterRows::isTrue(rows[i][RegisterRows::Executed])));
        if (select < 0 && rows[i][RegisterRows::Key] == m_ctx.state.SavedKey)
            select = static_cast<int>(i);
    }
    m_quiet = false;
    if (rows.empty())
        return;
    selectRow(std::max(select, 0));
    Numeration();
}

void frmOpenOrder::FillTables() {
    m_quiet = true;
    ListView2->clear();
    m_quiet = false;
    // No selected row is the empty state. SavedKey is left alone in that case, so an order hidden
    // by a filter can be selected again once the filter lets it through.
    const int row = selectedRow();
    if (row < 0) {
        // Nothing listed: the right side shows no order, and the letterhead
        // box has no order to write into.
        m_currentKey.clear();
        Label3->setText(QStringLiteral("0"));
        setToggle(false);
        const QSignalBlocker quiet(Check2);
        Check2->setChecked(false);
        StatusPanel1->clear();
        return;
    }
    const QStringList cells = rowCells(row);
    m_currentKey = cells[RegisterRows::Key];
    // Remembering the key here lets the next FillList return to this order.
    m_ctx.state.SavedKey = m_currentKey;

    int athletes = 0;
    m_quiet = true;
    for (const core::SavedOrderRow& line : SavedOrders(m_ctx.database).rows(m_currentKey)) {
        QStringList texts{line.text};
        for (const QString& c : line.columns)
            texts << c;
        auto* item = new QTreeWidgetItem(ListView2, texts);
        item->setTextAlignment(1, Qt::AlignCenter);
        // Paragraph lines are headings: they turn bold and are left out of the count. One
        // paragraph with two athletes below it gives "2" in Label3.
        if (line.isParagraph())
            setItemBold(item, true);
        else
            ++athletes;
    }
    m_quiet = false;
    Label3->setText(QString::number(athletes));
    setToggle(RegisterRows::isTrue(cells[RegisterRows::Executed]));
    {
        // The box only mirrors the stored cell here; an unblocked change would run Check2_Click
        // and write to the order.
        const QSignalBlocker quiet(Check2);
        Check2->setChecked(RegisterRows::isTrue(cells[RegisterRows::Letterhead]));
    }
    FillSB();
}

// Numbers the rows by their place on screen, so it has to run again after each fill or sort.
void frmOpenOrder::Numeration() {
    m_quiet = true;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setText(RegisterRows::Position, QString::number(i + 1));
    m_quiet = false;
}

void frmOpenOrder::FillSB() {
    QTreeWidgetItem* current = ListView2->currentItem();
    for (int i = current ? ListView2->indexOfTopLevelItem(current) : -1; i >= 0; --i) {
        QTreeWidgetItem* item = ListView2->topLevelItem(i);
        if (core::SavedOrderRow::isParagraphMark(item->text(1))) {
            StatusPanel1->setText(item->text(0));
            return;
        }
    }
}

// Gives an empty list for a row that does not exist, so callers that index the result by Cell must
// pass a valid row.
QStringList frmOpenOrder::rowCells(int row) const {
    QStringList out;
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row))
        for (int c = 0; c < RegisterRows::CellCount; ++c)
            out << item->text(c);
    return out;
}

int frmOpenOrder::selectedRow() const {
    QTreeWidgetItem* item = ListView1->currentItem();
    return item ? ListView1->indexOfTopLevelItem(item) : -1;
}

// Moves the selection without setting off ListView1_ItemClick. The caller has to load the order's
// lines itself.
void frmOpenOrder::selectRow(int row) {
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    if (!item)
        return;
    m_quiet = true;
    ListView1->setCurrentItem(item);
    item->setSelected(true);
    ListView1->scrollToItem(item);
    // The row comes into view with the list at its left edge, "№" first.
    ListView1->horizontalScrollBar()->setValue(0);
    m_quiet = false;
}

// ---------------------------------------------------------------- selecting

void frmOpenOrder::setBold(QTreeWidgetItem* only) {
    // Font changes emit itemChanged, and in the name column that would pass for a tick and lead
    // back here through ListView1_ItemCheck. A null argument matches no item, so it removes the
    // bold type from all rows.
    m_quiet = true;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        setItemBold(item, item == only);
    }
    m_quiet = false;
}

void frmOpenOrder::ListView1_ItemClick(QTreeWidgetItem* item) {
    setBold(item);
    FillTables();
}

// Ticking a row also makes it the current order. Since selectRow is quiet, the click handler is
// called directly and the lines load once.
void frmOpenOrder::ListView1_ItemCheck(QTreeWidgetItem* item) {
    selectRow(ListView1->indexOfTopLevelItem(item));
    ListView1_ItemClick(item);
}

// Searches again from the top after each key release other than Enter, which moves the focus to
// the list. If nothing matches, the bold type is gone but the selected order and its lines remain.
void frmOpenOrder::Text1_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ListView1->setFocus();
        return;
    }
    setBold(nullptr);
    // The rows are read back from the list, so the first match is the topmost one in the order now
    // on screen.
    std::vector<QStringList> rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        rows.push_back(rowCells(i));
    const int found = RegisterRows::find(rows, Text1->text());
    if (found < 0)
        return;
    selectRow(found);
    setBold(ListView1->topLevelItem(found));
    guarded([this] { FillTables(); });
}

// A header that does not sort leaves everything as it was. Otherwise m_sort must take the click
// first, because the arrow and applySort both read the new direction from it.
void frmOpenOrder::ListView1_ColumnClick(int cell) {
    if (!m_sort.click(cell))
        return;
    ListView1->header()->setSortIndicator(cell,
                                          m_sort.ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    applySort();
    Numeration();
}

// Puts the rows in the order of the sort, keeping their ticks, type and the
// selection.
void frmOpenOrder::applySort() {
    // Taking the items out changes the current item, so it is remembered here and set again at the
    // end.
    QTreeWidgetItem* current = ListView1->currentItem();
    m_quiet = true;
    QList<QTreeWidgetItem*> items;
    // takeTopLevelItem hands ownership to this method until addTopLevelItems returns it. Moving
    // the same objects is what preserves ticks and fonts.
    while (ListView1->topLevelItemCount() > 0)
        items << ListView1->takeTopLevelItem(0);
    const int cell = m_sort.cell();
    const bool ascending = m_sort.ascending();
    // The comparison is the one in RegisterRows::sort, so a click and a reload follow the same
    // rule. Equal rows keep their present order, which makes the previous sort act as a second
    // key.
    std::stable_sort(items.begin(), items.end(), [cell, ascending](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int c = db::text::compareNoCase(a->text(cell), b->text(cell));
        return ascending ? c < 0 : c > 0;
    });
    ListView1->addTopLevelItems(items);
    if (current) {
        ListView1->setCurrentItem(current);
        current->setSelected(true);
    }
    m_quiet = false;
}

// ---------------------------------------------------------------- commands

void frmOpenOrder::Toolbar1_ButtonClick(const QString& key) {
    // Each key leads to the same handler as the matching menu entry, and an unknown key does
    // nothing.
    guarded([this, &key] {
        if (key == QLatin1String("tlbExit"))
            mnuExit_Click();
        else if (key == QLatin1String("tlbOpen"))
            mnuOpen_Click();
        else if (key == QLatin1String("tlbNew"))
            mnuNew_Click();
        else if (key == QLatin1String("tlbDelete"))
            mnuDelete_Click();
        else if (key == QLatin1String("tlbMakeOrder"))
            mnuMakeOrder_Click();
        else if (key == QLatin1String("tlbClipOrder"))
            mnuClipOrder_Click();
        else if (key == QLatin1String("tlbView"))
            mnuView_Click();
    });
}

void frmOpenOrder::LoadOrder() {
    if (ListView1->topLevelItemCount() == 0)
        return;
    MainState& s = m_ctx.state;
    // The editor call receives no key, so the order to open is passed through the shared state and
    // must be set before it.
    s.NewOrder = false;
    s.SavedKey = m_currentKey;
    m_ctx.calls.openSavedOrder(this);
    // Back from the editor: the register loads again and shows the order
    // the editor last saved or opened.
    s.LoadOrd = false;
    Form_Load();
}

void frmOpenOrder::mnuNew_Click() {
    m_ctx.calls.openNewOrder(this);
    // A full reload brings in whatever was saved meanwhile and selects the order named by
    // SavedKey, if it is listed.
    Form_Load();
}

void frmOpenOrder::mnuDelete_Click() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const QStringList cells = rowCells(row);
    // An executed order is refused before the question is asked. The answer comes from the row's
    // cell, which setRowStatus keeps up to date after an execution.
    if (RegisterRows::isTrue(cells[RegisterRows::Executed])) {
        ui::prompt().msgBox(RegisterActions::executedRefusal(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (ui::prompt().msgBox(RegisterActions::deleteQuestion(cells[RegisterRows::Name]), ui::Buttons::YesNo,
                            ui::Icon::Question) != ui::Answer::Yes)
        return;
    RegisterActions::remove(m_ctx.database, m_currentKey);
    // The removed key is still in SavedKey but matches no row any more, so the top row is
    // selected.
    FillList();
    FillTables();
}

void frmOpenOrder::mnuMakeOrder_Click() {
    if (ListView1->topLevelItemCount() == 0)
        return;
    if (ui::prompt().msgBox(RegisterActions::wordQuestion(), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    // Both the current order and the ticked ones are passed; the ticked list may be empty.
    m_ctx.calls.makeOrder(m_currentKey, tickedKeys(), this);
}

// Collects the keys from the top down, so they follow the order on screen.
QStringList frmOpenOrder::tickedKeys() const {
    QStringList keys;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(RegisterRows::Name) == Qt::Checked)
            keys << ListView1->topLevelItem(i)->text(RegisterRows::Key);
    return keys;
}

// Built anew for each use, so it works on the order that is current at that moment.
OrderAttachment frmOpenOrder::attachment() const {
    return OrderAttachment(m_ctx.database, m_currentKey, OrderAttachment::Options::forRegister());
}

void frmOpenOrder::mnuClipOrder_Click() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item)
        return;
    // Without a returned path the cell keeps its old text. With one, only this cell is updated and
    // the list is not reloaded.
    if (const auto path = attachment().attach(item->text(RegisterRows::Path))) {
        m_quiet = true;
        item->setText(RegisterRows::Path, *path);
        m_quiet = false;
    }
}

void frmOpenOrder::mnuView_Click() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item)
        return;
    const QString path = attachment().open(item->text(RegisterRows::Path));
    m_quiet = true;
    // Whatever path open returns replaces the one in the row, so the next call starts from it.
    item->setText(RegisterRows::Path, path);
    m_quiet = false;
}

void frmOpenOrder::Check2_Click() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || m_currentKey.isEmpty())
        return;
    const bool stored = attachment().storeLetterhead(Check2->isChecked());
    m_quiet = true;
    // The cell takes the value storeLetterhead returned, not the state of the box. FillTables sets
    // the box from this cell when the order is selected again.
    item->setText(RegisterRows::Letterhead, RegisterRows::boolText(stored));
    m_quiet = false;
}

// ---------------------------------------------------------------- execution

void frmOpenOrder::setToggle(bool executed) {
    Check1->setChecked(executed);
    // The tip tells what the next press will do, so an executed order gets the text for
    // cancelling.
    Check1->setToolTip(executed ? ExecutionTexts::cancelTip() : ExecutionTexts::executeTip());
}

// Updates the flag, the status text and the name's colour together, as all three express the same
// state. The colour change touches the name column and would pass for a tick if it were not quiet.
void frmOpenOrder::setRowStatus(QTreeWidgetItem* item, bool executed) {
    m_quiet = true;
    item->setText(RegisterRows::Executed, RegisterRows::boolText(executed));
    item->setText(RegisterRows::Status, RegisterRows::statusText(executed));
    item->setForeground(RegisterRows::Name, RegisterRows::nameColour(executed));
    m_quiet = false;
}

void frmOpenOrder::Check1_MouseDown() {
    if (ListView1->topLevelItemCount() == 0)
        return;
    // The state shown at the press decides: a checked button cancels, an unchecked one executes.
    // FillTables sets it from the selected row.
    if (Check1->isChecked())
        RestorePrev();
    else
        WriteChanges();
}

void frmOpenOrder::WriteChanges() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item)
        return;
    const QStringList cells = rowCells(ListView1->indexOfTopLevelItem(item));
    ExecutionFlow::Execute request;
    request.window = OrderWindow::Register;
    request.number = cells[RegisterRows::Number];
    // The cells are copied into the callback, while the order's lines are read from the database
    // when the flow asks for them.
    request.order = [this, cells] {
        ExecutionOrder order;
        order.key = cells[RegisterRows::Key];
        order.kind = RegisterRows::kindOf(cells[RegisterRows::Kind]);
        order.kindName = cells[RegisterRows::KindName];
        order.number = cells[RegisterRows::Number];
        order.date = core::DateText::fromDisplay(cells[RegisterRows::Date]);
        order.rows = SavedOrders(m_ctx.database).rows(order.key);
        return order;
    };
    // The callback holds a pointer to the list item, so the list must not be refilled before it
    // has run.
    request.executed = [this, item] {
        setRowStatus(item, true);
        setToggle(true);
    };
    ExecutionFlow({m_ctx.database, m_ctx.state, m_ctx.hooks}, m_ctx.execution).WriteChanges(request);
}

void frmOpenOrder::RestorePrev() {
    ExecutionFlow::Cancel request;
    request.window = OrderWindow::Register;
    // After a cancel the list is loaded again from the database, whereas an execution updates just
    // its own row.
    request.cancelled = [this] {
        FillList();
        FillTables();
        setToggle(false);
    };
    ExecutionFlow({m_ctx.database, m_ctx.state, m_ctx.hooks}, m_ctx.execution).RestorePrev(request);
}

// ---------------------------------------------------------------- layout and events

void frmOpenOrder::keepFrameRoom() {
    // Neither frame is ever squeezed below what its controls need, nor its
    // list below a few rows.
    const QSize left = Frame1->minimumSizeHint();
    const QSize right = Frame2->minimumSizeHint();
    const int least =
        RegisterLayout::leastWidth(RegisterLayout::twips(left.width()), RegisterLayout::twips(right.width()));
    // The width is converted from twips to pixels, then the margin content->x() is taken off for
    // both sides. A result of 800 pixels with a margin of 8 leaves 784.
    content->setMinimumSize(RegisterLayout::pixels(least) - 2 * content->x(),
                            std::max(left.height(), right.height()));
}

// Places both frames and the splitter for a wanted position x in twips. The position that compute
// returns is the one stored, since it may differ from the wanted one. Nothing is done while the
// content area has no height.
void frmOpenOrder::SizeControls(double x) {
    if (content->height() <= 0)
        return;
    const int width = RegisterLayout::twips(this->width());
    const RegisterLayout::Geometry g =
        RegisterLayout::compute(x, width, RegisterLayout::twips(Frame1->x()),
                                RegisterLayout::twips(Frame1->minimumSizeHint().width()),
                                RegisterLayout::twips(Frame2->minimumSizeHint().width()));
    const auto px = [](int twips) { return RegisterLayout::pixels(twips); };
    const int height = content->height();
    m_splitterX = g.splitter;
    Frame1->setGeometry(0, 0, px(g.frame1Width), height);
    Frame2->setGeometry(px(g.frame2Left), 0, std::max(px(g.frame2Width), 20), height);
    imgSplitter->setGeometry(px(g.splitter), 0, px(100), height);
    // The splitter strip lies over the frames and has to stay on top to receive the mouse.
    imgSplitter->raise();
    picSplitter->setGeometry(picSplitter->x(), 0, picSplitter->width(), height);
}

void frmOpenOrder::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Until the user drags it, the splitter stands where the orders show
    // their dates, at any size of the window (the lines frame keeps its room).
    if (!m_splitterDragged)
        m_splitterX = std::max<double>(RegisterLayout::kStartSplitter,
                                       RegisterLayout::twips(ordersFrameShowingDates()));
    // After a drag this passes on the position stored by the last layout.
    SizeControls(m_splitterX);
}

void frmOpenOrder::done(int result) {
    // The close box, "Выход" and Esc all end here: the journal is built again
    // whichever way the register closes.
    QDialog::done(result);
    // Runs after QDialog::done has hidden the window and set its result.
    m_ctx.hooks.FormatFlexGrid5();
}

bool frmOpenOrder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Text1) {
        // Typing is searched on key release, when the box already holds the new text. On focus the
        // selection of the text waits for the next turn of the event loop, because the mouse click
        // that gave the focus would otherwise clear it.
        if (type == QEvent::KeyRelease)
            Text1_KeyUp(static_cast<QKeyEvent*>(event)->key());
        else if (type == QEvent::FocusIn)
            QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    } else if (watched == ListView1 && type == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ListView1->topLevelItemCount() > 0)
            guarded([this] { mnuOpen_Click(); });
    } else if (watched == ListView1->viewport() && type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && ListView1->topLevelItemCount() > 0 && m_ctx.menus)
            m_ctx.menus->PopupMenu(QStringLiteral("mnuPopUp8"), mouse->globalPosition().toPoint());
    } else if (watched == imgSplitter) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int width = RegisterLayout::twips(this->width());
        if (type == QEvent::MouseButtonPress) {
            // During a drag only this thin bar moves; the frames keep their places until the
            // button is released.
            picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), imgSplitter->width() / 2,
                                     std::max(1, imgSplitter->height() - 1));
            picSplitter->show();
            picSplitter->raise();
            m_splitterMoving = true;
        } else if (type == QEvent::MouseMove && m_splitterMoving) {
            // The mouse position is relative to the strip, which stands still during the drag, so
            // the strip's own position is passed along with it.
            const int bar = RegisterLayout::dragBar(
                RegisterLayout::twips(imgSplitter->x()),
                RegisterLayout::twips(static_cast<int>(mouse->position().x())), width);
            picSplitter->move(RegisterLayout::pixels(bar), picSplitter->y());
        } else if (type == QEvent::MouseButtonRelease && m_splitterMoving) {
            // Set before the layout, so that later resizes keep the user's position instead of
            // returning to the one that shows the dates.
            m_splitterDragged = true;
            SizeControls(RegisterLayout::twips(picSplitter->x()));
            picSplitter->hide();
            m_splitterMoving = false;
        }
    }
    // The handlers above do not swallow their events; the base class decides, so the watched
    // controls still receive them.
    return QDialog::eventFilter(watched, event);
}

} // namespace orders
