/*
 * Runs the order editor's window and leaves most of the work to the parts it owns. The constructor
 * creates the controls and parts and wires them; showModal then loads, lets its caller fill the
 * window and blocks in exec() until Form_Unload agrees to the closing. Menu and button commands
 * pass through guarded(), which turns data errors into message boxes, and on to the part
 * concerned. The order's rows sit in m_list, while the change and lock flags sit in the main
 * window's state, which outlives this window. Layout is reckoned in twips and converted to pixels
 * for Qt.
 */
#include "orders/editor/frmPrintOrder.h"

#include "core/AppError.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "orders/OrderDocuments.h"
#include "orders/TrimSpaces.h"
#include "orders/editor/EditorAthleteList.h"
#include "orders/editor/EditorBooks.h"
#include "orders/editor/EditorLayout.h"
#include "orders/editor/EditorSplitter.h"
#include "orders/editor/OrderAttachment.h"
#include "orders/editor/OrderKeeper.h"
#include "orders/editor/OrderRowsPane.h"
#include "orders/editor/ParameterLists.h"
#include "orders/editor/SavedOrders.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/OrderExecutionControls.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace orders {
namespace {

using L = EditorLayout;

// Sets a date from code without emitting dateChanged, so whatever listens to the picker does not
// take it for a user's edit. The blocker restores the earlier signal state when it goes out of
// scope.
void setQuietly(QDateEdit* picker, const QDate& date) {
    const QSignalBlocker quiet(picker);
    picker->setDate(date);
}

// Keeps the lower frames at the splitter whenever their area changes size.
class AreaWatcher : public QObject {
public:
    // The watched area is also the parent, so it deletes the watcher and nobody has to keep the
    // pointer.
    AreaWatcher(QWidget* area, std::function<void()> resized) : QObject(area), m_resized(std::move(resized)) {
        area->installEventFilter(this);
    }
    // Qt sends the resize event after the new geometry is set, so the callback already reads the
    // new size. The event is passed on and the area still handles it itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_resized();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resized;
};

} // namespace

// The order of the steps matters: the athlete list, rows and keeper are made after build() has
// created the controls, and wire() comes last because it connects those controls and calls into
// the parts.
frmPrintOrder::frmPrintOrder(Context context, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(context)), m_params(std::make_unique<ParameterLists>(*this)) {
    setObjectName(QStringLiteral("frmPrintOrder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setPointSizeF(8.25);
    setFont(font);
    build(this);
    // AthleteListEditor is a private base, so the conversion has to be written here, inside a
    // member; make_unique has no access to it.
    m_athletes = std::make_unique<EditorAthleteList>(static_cast<AthleteListEditor&>(*this), this);
    m_rows = std::make_unique<OrderRowsPane>(*this);
    m_keeper = std::make_unique<OrderKeeper>(*this);
    // The execution part sees the editor only through these callbacks. They read the controls and
    // m_list at the moment of the call, so it gets the order as it stands then, not as it was at
    // construction.
    OrderExecutionControls::Editor editor;
    editor.window = this;
    editor.listRows = [this] { return m_list.size(); };
    editor.number = [this] { return Text2->text(); };
    editor.save = [this] { return mnuSave_Click(); };
    editor.order = [this] {
        ExecutionOrder order;
        // With no kind chosen the index is -1; it is passed on as 0.
        order.kind = std::max(Combo1->currentIndex(), 0);
        order.kindName = Combo1->currentText();
        order.number = Text2->text();
        order.date = DTPicker1->date();
        order.rows = m_list.rows();
        return order;
    };
    m_execution = std::make_unique<OrderExecutionControls>(
        ExecutionFlow::Context{m_ctx.database, m_ctx.state, m_ctx.hooks}, std::move(editor));
    // Sets the minimum size of the lower area before sizeHint() is read for the starting height
    // below.
    keepLowerRoom();
    // The designed size, taller where the lists would keep fewer rows than designed.
    core::WindowRoom::resize(
        this, QSize(L::toPixels(13680), std::max(L::toPixels(9585) + 40, sizeHint().height())));
    wire();
}

// Defined here and not in the header, because the unique_ptr members need the complete types of
// the parts to delete them.
frmPrintOrder::~frmPrintOrder() = default;

void frmPrintOrder::showModal(const Context& context, QWidget* parent,
                              const std::function<void(frmPrintOrder&)>& loaded) {
    frmPrintOrder w(context, parent);
    bool ready = false;
    // A data file that fails while the editor loads is reported; the caller
    // carries on without the window.
    w.guarded([&w, &ready, &loaded] {
        // If Form_Load throws, ready stays false and no window appears. An error thrown by loaded
        // comes after ready is set, so it is reported and the window still opens.
        ready = w.Form_Load();
        if (ready && loaded)
            loaded(w);
    });
    if (!ready)
        return;
    // The lists now hold the groups, coaches and bases: the window is as wide
    // as they ask to read whole, as far as the screen has room.
    // The lists now hold the groups, coaches and bases: the window is as wide
    // as they ask to read whole, as far as the screen has room.
    core::WindowRoom::widenToContents(&w);
    w.exec();
}

// Wraps a handler so that a data or application error ends in a message box and does not travel
// into Qt's event loop, which does not support exceptions passing through it. Other exception
// types are not caught. The message text is put in last, so a percent sign in it cannot be taken
// for a placeholder.
void frmPrintOrder::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
    } catch (const core::AppError& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.number()).arg(e.description()),
                            ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void frmPrintOrder::wire() {
    // Takes handlers returning void or bool alike; the result of a save is dropped here. Naming
    // this window as the context ends the connection with it, which matters for the shared popup
    // actions below, as they belong to the menu host.
    const auto on = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // The name prefix picks out the command buttons; other actions on the bar, such as separators
    // without a name, stay unconnected.
    for (QAction* a : Toolbar1->actions())
        if (a->objectName().startsWith(QLatin1String("tlb")))
            connect(a, &QAction::triggered, this,
                    [this, a] { guarded([this, a] { Toolbar1_ButtonClick(a->objectName()); }); });
    on(mnuWord, &frmPrintOrder::MakeOrder);
    on(mnuOpen, &frmPrintOrder::mnuOpen_Click);
    on(mnuNewOrder, &frmPrintOrder::mnuNewOrder_Click);
    on(mnuClip, &frmPrintOrder::mnuClip_Click);
    on(mnuOpenClip, &frmPrintOrder::mnuOpenClip_Click);
    on(mnuSave, &frmPrintOrder::mnuSave_Click);
    on(mnuSaveAs, &frmPrintOrder::mnuSaveAs_Click);
    on(mnuWriteChanges, &frmPrintOrder::WriteChanges);
    on(mnuExit, &frmPrintOrder::mnuExit_Click);
    on(mnuToOrder, &frmPrintOrder::mnuToOrder_Click);
    on(mnuDelFrmOrder, &frmPrintOrder::mnuDelFrmOrder_Click);
    on(mnuClear, &frmPrintOrder::mnuClear_Click);
    if (m_ctx.menus) {
        // The shared popups call this window's operations while it lives.
        on(m_ctx.menus->popup(QStringLiteral("mnuPopup9"))->findChild<QAction*>(QStringLiteral("mnuToOrder")),
           &frmPrintOrder::mnuToOrder_Click);
        QMenu* popup10 = m_ctx.menus->popup(QStringLiteral("mnuPopup10"));
        on(popup10->findChild<QAction*>(QStringLiteral("mnuDelFrmOrder")),
           &frmPrintOrder::mnuDelFrmOrder_Click);
        on(popup10->findChild<QAction*>(QStringLiteral("mnuClear")), &frmPrintOrder::mnuClear_Click);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { mnuSave_Click(); }); });
    // These indexes match the cases handled in Command2_Click; a button added here needs a case
    // there too.
    for (int i : {0, 1, 2, 5, 6})
        connect(Command2[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { guarded([this, i] { Command2_Click(i); }); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    for (QLineEdit* t : Text3)
        connect(t, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    // Any change of these two texts marks the order changed, even one made by code, so code that
    // fills them has to reset the flag afterwards.
    for (QPlainTextEdit* t : {Text4, Text5})
        connect(t, &QPlainTextEdit::textChanged, this, [this] { setHaveToSave(true); });
    connect(Check1, &QCheckBox::toggled, this, [this] { guarded([this] { Check1_Click(); }); });
    connect(Check2, &ExecuteToggle::mouseDown, this, [this] { guarded([this] { Check2_MouseDown(); }); });
    connect(imgSplitter, &EditorSplitter::pressed, this, &frmPrintOrder::splitterPressed);
    connect(imgSplitter, &EditorSplitter::moved, this, &frmPrintOrder::splitterMoved);
    connect(imgSplitter, &EditorSplitter::released, this, &frmPrintOrder::splitterReleased);
    new AreaWatcher(lowerArea, [this] { SizeControls(m_splitterX); });
    m_params->wire();
    m_athletes->wire();
    m_rows->wire();
}

// ---- loading, status bar, closing ---------------------------------------------

bool frmPrintOrder::Form_Load() {
    // Loads in a fixed order: flags and dates, athletes, kinds, card lists, presets from the card,
    // then bases. A false result means the window gave up and must not be shown.
    MainState& s = m_ctx.state;
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        b->setAutoRaise(m_ctx.toolbarFlat);
    setWindowTitle(QStringLiteral("Сформировать приказ (") + s.SectionNAME + u')');
    setQuietly(DTPicker1, sys::Clock::today());
    setQuietly(DTPicker2, sys::Clock::today());
    m_gradeShortNames = EditorBooks(m_ctx.database, s.SectionKEY).gradeShortNames();
    // The lock flag lives in the main window's state and could still be set from an earlier
    // editor, so the load lifts it first.
    UnLockOrder();
    // Brings back the athlete filter that Form_Unload stored at the last closing.
    Option1[s.OrdShowAll ? 1 : 0]->setChecked(true);
    FillList();
    // The flag also reports failure: it is set before the fill, and finding it false afterwards
    // means the fill closed the editor. The same pattern is repeated around FillBases.
    m_formReady = true;
    FillCombo();
    if (!m_formReady)
        return false;
    FillCard();
    StBar();
    m_athletes->showStartDirection();
    if (s.FromCombo) {
        // The card's lists hold one empty entry (the grades "б/р") before the
        // same rows in the same order.
        const auto preset = [this](int list, int cardPosition) {
            // Card position 3 selects row 2 here; position 0, the card's empty entry, leaves the
            // list as it is.
            if (cardPosition > 0)
                m_params->select(list, cardPosition - 1);
        };
        preset(KindParameters::GroupTo, s.NewGroup);
        // The old group arrives as text. Text that is not a number converts to 0 and so presets
        // nothing.
        preset(KindParameters::GroupFrom, s.OldGroup.trimmed().toInt());
        preset(KindParameters::CoachTo, s.NewCoach);
        preset(KindParameters::CoachFrom, s.OldCoach);
        preset(KindParameters::Grade, s.NewGrade);
    }
    SetCoach();
    m_formReady = true;
    FillBases();
    if (!m_formReady)
        return false;
    SetBase();
    core::LookStyle::apply(ListView1, m_ctx.tablesLook);
    core::LookStyle::apply(ListView2, m_ctx.tablesLook);
    // Runs again because the table look just applied can change how much room the lists need.
    keepLowerRoom();
    // The fills above can raise change signals that mark the order changed, so the flag is cleared
    // only after them.
    setHaveToSave(false);
    if (s.LoadOrd)
        LoadOrder();
    return true;
}

bool frmPrintOrder::HaveToSave() const {
    return m_ctx.state.frmPrintOrder.HaveToSave;
}

void frmPrintOrder::setHaveToSave(bool changed) {
    m_ctx.state.frmPrintOrder.HaveToSave = changed;
}

// The fields are filled by position, so this order has to follow the declaration of Controls.
AthleteListEditor::Controls frmPrintOrder::listControls() const {
    return {ListView1, Text6, Option1, Label15, Label4};
}

QString frmPrintOrder::sectionKey() const {
    return m_ctx.state.SectionKEY;
}

void frmPrintOrder::showListPopup() {
    if (m_ctx.menus)
        m_ctx.menus->PopupMenu(QStringLiteral("mnuPopup9"));
}

bool frmPrintOrder::OrderLocked() const {
    return m_ctx.state.frmPrintOrder.OrderLocked;
}

void frmPrintOrder::StBar() {
    // While an order is being loaded the bar is left alone, so half-filled values do not show.
    if (m_orderLoading)
        return;
    const bool isNew = m_ctx.state.NewOrder;
    Panels[0]->setText(isNew ? QStringLiteral("Новый Приказ:") : QStringLiteral("Сохраненный Приказ:"));
    // Executing and attaching a file work on a stored order, so they stay disabled until the first
    // save. The attachment commands exist both on the tool bar and in the menu, and both are
    // switched together.
    Check2->setEnabled(!isNew);
    Command1->setVisible(isNew);
    for (const char* name : {"tlbClip", "tlbOpenClip"})
        findChild<QAction*>(QLatin1String(name))->setEnabled(!isNew);
    mnuClip->setEnabled(!isNew);
    mnuOpenClip->setEnabled(!isNew);
    Panels[1]->setText(Combo1->currentText());
    Panels[2]->setText(SavedOrders::numberText(Text2->text()) + QStringLiteral(" от ") +
                       OrderRows::dateText(DTPicker1->date()));
    Panels[3]->setText(QStringLiteral("спортсменов в приказе: ") + Label12->text());
}

// The number is handed to m_list before the rows are shown again, so the redraw uses the new one.
// Typing in an executed or locked order does not set the change flag here.
void frmPrintOrder::Text2_Change() {
    m_list.setNumber(Text2->text());
    showOrderList();
    StBar();
    if (!Check2->isChecked() && !OrderLocked())
        setHaveToSave(true);
}

void frmPrintOrder::Text3_Change() {
    if (!OrderLocked() && !Check2->isChecked())
        setHaveToSave(true);
}

// An unchanged count returns early, so a mere redraw does not mark the order changed. The label is
// set before StBar(), which copies the count from it.
void frmPrintOrder::setAthleteCount(int count) {
    const QString text = QString::number(count);
    if (Label12->text() == text)
        return;
    Label12->setText(text);
    setHaveToSave(true);
    StBar();
}

// Before the editor is ready there is nothing to ask or hand back, so closing is allowed at once.
// Otherwise the question comes only for a changed order that is not executed.
bool frmPrintOrder::Form_Unload() {
    if (!m_formReady)
        return true;
    bool stay = false;
    if (HaveToSave() && !Check2->isChecked()) {
        switch (ui::prompt().msgBox(QStringLiteral("Приказ изменен. Сохранить изменения?"),
                                    ui::Buttons::YesNoCancel, ui::Icon::Question)) {
        case ui::Answer::Yes:
            // An order that could not be stored stays on screen as it is.
            stay = !mnuSave_Click();
            break;
        case ui::Answer::No:
            // The flag outlives the window, so declining to save has to clear it too.
            setHaveToSave(false);
            break;
        default:
            stay = true;
            break;
        }
    }
    // The hand-back runs whatever the answer was. A missing kind, index -1, is stored as 0.
    m_ctx.state.OrderInd = static_cast<std::int16_t>(std::max(Combo1->currentIndex(), 0));
    m_ctx.state.OrdShowAll = Option1[1]->isChecked();
    m_ctx.hooks.FormatFlexGrid5();
    return !stay;
}

void frmPrintOrder::closeEvent(QCloseEvent* event) {
    bool close = true;
    guarded([this, &close] { close = Form_Unload(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

// Escape reaches a dialog as reject(), which by default hides it without a close event. Going
// through close() makes it ask the closing question as well. closeEvent must not call QDialog's
// version, which would call reject() again.
void frmPrintOrder::reject() {
    close();
}

// Keys are compared in lower case, so tlbSaveAs and tlbsaveas both match; an unknown key does
// nothing.
void frmPrintOrder::Toolbar1_ButtonClick(const QString& key) {
    const QString k = key.toLower();
    if (k == QLatin1String("tlbexit"))
        close();
    else if (k == QLatin1String("tlbsave"))
        mnuSave_Click();
    else if (k == QLatin1String("tlbsaveas"))
        mnuSaveAs_Click();
    else if (k == QLatin1String("tlbneworder"))
        mnuNewOrder_Click();
    else if (k == QLatin1String("tlbopen"))
        mnuOpen_Click();
    else if (k == QLatin1String("tlbupdate"))
        WriteChanges();
    else if (k == QLatin1String("tlbclip"))
        mnuClip_Click();
    else if (k == QLatin1String("tlbopenclip"))
        mnuOpenClip_Click();
    else if (k == QLatin1String("tlbword"))
        MakeOrder();
}

// ---- layout -----------------------------------------------------------------------

double frmPrintOrder::outerWidth() const {
    // Adds the window frame to the client width, because the EditorLayout rules work with the
    // outer width, and never returns less than kMinOuterWidth.
    return std::max(L::toTwips(width()) + L::kFrameAcross, L::kMinOuterWidth);
}

void frmPrintOrder::keepLowerRoom() {
    // The window never gets so small that the lower frames squeeze their
    // controls or their lists lose their last rows.
    const QSize left = athletesFrame->minimumSizeHint();
    const QSize right = orderFrame->minimumSizeHint();
    const double least = L::leastOuterWidth(L::toTwips(left.width()), L::toTwips(right.width()));
    // The least width covers the whole window, so the frame and the area's own left offset are
    // taken off to get the width of the area alone.
    lowerArea->setMinimumSize(L::toPixels(least - L::kFrameAcross) - lowerArea->x(),
                              std::max(left.height(), right.height()));
}

// Takes the wished left edge of the splitter in twips. EditorLayout may move it to respect the
// minimum widths of both frames, and the corrected value is kept, so the next resize starts from
// it. A minimised window is skipped, which keeps the position.
void frmPrintOrder::SizeControls(double x) {
    if (isMinimized() || height() == 0)
        return;
    const EditorLayout::Lower l =
        EditorLayout::lower(x, outerWidth(), L::toTwips(athletesFrame->minimumSizeHint().width()),
                            L::toTwips(orderFrame->minimumSizeHint().width()));
    m_splitterX = l.x;
    // The layout counts from the window's left edge while the frames are placed inside lowerArea,
    // hence the subtraction in each line below.
    const int origin = lowerArea->x();
    const int h = lowerArea->height();
    athletesFrame->setGeometry(L::toPixels(L::kLeftFrameLeft) - origin, 0, L::toPixels(l.leftFrameWidth), h);
    imgSplitter->setGeometry(L::toPixels(l.x) - origin, 0, L::toPixels(L::kSplitterWidth), h);
    orderFrame->setGeometry(L::toPixels(l.rightFrameLeft) - origin, 0, L::toPixels(l.rightFrameWidth), h);
}

void frmPrintOrder::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    SizeControls(m_splitterX);
}

// During a drag only the bar picSplitter moves; the frames keep their size until the button is
// released.
void frmPrintOrder::splitterPressed() {
    picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), L::toPixels(L::dragBarWidth()),
                             std::max(imgSplitter->height() - L::toPixels(20), 0));
    picSplitter->show();
    picSplitter->raise();
    m_splitterMoving = true;
}

void frmPrintOrder::splitterMoved(int x) {
    if (!m_splitterMoving)
        return;
    // The distance is measured from the splitter's resting place, m_splitterX, which does not
    // change during the drag.
    const double left = L::dragBarLeft(m_splitterX, L::toTwips(x), outerWidth());
    picSplitter->move(L::toPixels(left) - lowerArea->x(), picSplitter->y());
}

void frmPrintOrder::splitterReleased() {
    if (!m_splitterMoving)
        return;
    // Undoes the conversion made while moving: the area's offset is added back and the sum turned
    // into twips before the frames are laid out.
    SizeControls(L::toTwips(picSplitter->x() + lowerArea->x()));
    picSplitter->hide();
    m_splitterMoving = false;
}

// ---- the parts --------------------------------------------------------------------

void frmPrintOrder::FillCombo() {
    m_params->FillCombo();
    m_kinds.filled();
}
void frmPrintOrder::refreshKinds() {
    if (!m_kinds.stale())
        return;
    m_params->refillKinds();
    m_kinds.filled();
}
bool frmPrintOrder::event(QEvent* event) {
    // Activation before the kinds are first being filled is ignored. The refill is guarded because
    // it may read the data file.
    if (event->type() == QEvent::WindowActivate && m_formReady)
        guarded([this] { refreshKinds(); });
    return QDialog::event(event);
}
void frmPrintOrder::FillCard() {
    m_params->FillCard();
}
void frmPrintOrder::SetCoach() {
    m_params->SetCoach();
}
void frmPrintOrder::FillBases() {
    m_params->FillBases();
}
void frmPrintOrder::SetBase() {
    m_params->SetBase();
}
void frmPrintOrder::Combo1_Click() {
    m_params->Combo1_Click();
}
void frmPrintOrder::Combo2_Click(int index) {
    m_params->Combo2_Click(index);
}
void frmPrintOrder::SplitText() {
    m_params->SplitText();
}
void frmPrintOrder::FillList() {
    m_athletes->FillList();
}
void frmPrintOrder::Labels() {
    m_athletes->Labels();
}
void frmPrintOrder::MarkExists() {
    m_athletes->colour(m_list);
}
void frmPrintOrder::ListView2_ItemClick() {
    m_rows->itemClick();
}
void frmPrintOrder::showOrderList() {
    m_rows->show();
}

// The popup and menu commands for adding, removing and clearing rows come through here too, so
// this one lock test covers them.
void frmPrintOrder::Command2_Click(int index) {
    if (OrderLocked())
        return;
    switch (index) {
    case 0:
        m_rows->add();
        break;
    case 1:
        m_rows->unmark();
        break;
    case 2:
        m_rows->clear();
        break;
    case 5:
        WriteChanges();
        break;
    case 6:
        m_rows->remove();
        break;
    default:
        break;
    }
}

// Selects the current row first, so the command also covers a row that has the focus but is not
// marked.
void frmPrintOrder::mnuToOrder_Click() {
    if (QTreeWidgetItem* item = ListView1->currentItem())
        item->setSelected(true);
    Command2_Click(0);
}

void frmPrintOrder::mnuDelFrmOrder_Click() {
    Command2_Click(6);
}

void frmPrintOrder::mnuClear_Click() {
    Command2_Click(2);
}

// ---- saving, starting, opening ------------------------------------------------------

bool frmPrintOrder::mnuSave_Click() {
    return m_keeper->save();
}
bool frmPrintOrder::SaveNewPrnOrder() {
    return m_keeper->saveNew();
}
bool frmPrintOrder::SaveOldPrnOrder() {
    return m_keeper->saveOver();
}
void frmPrintOrder::mnuSaveAs_Click() {
    m_keeper->duplicate();
}
void frmPrintOrder::mnuNewOrder_Click() {
    m_keeper->startNew();
}
void frmPrintOrder::mnuOpen_Click() {
    m_keeper->openRegister();
}
void frmPrintOrder::LoadOrder() {
    m_keeper->load(OrderKeeper::From::DataFile);
}
void frmPrintOrder::loadFromRegister() {
    m_keeper->load(OrderKeeper::From::Register);
}

// ---- attached file, letterhead, document, execution ------------------------------------

void frmPrintOrder::mnuClip_Click() {
    if (m_ctx.state.NewOrder)
        return;
    if (const auto path = OrderAttachment(m_ctx.database, m_ctx.state.SavedKey).attach(Text7->text()))
        Text7->setText(*path);
}

// Unlike attaching, opening always hands back the text to show, and it replaces the path in Text7.
void frmPrintOrder::mnuOpenClip_Click() {
    if (m_ctx.state.NewOrder)
        return;
    Text7->setText(OrderAttachment(m_ctx.database, m_ctx.state.SavedKey).open(Text7->text()));
}

void frmPrintOrder::Check1_Click() {
    // A new order takes the flag with its first save.
    if (m_ctx.state.NewOrder)
        return;
    OrderAttachment(m_ctx.database, m_ctx.state.SavedKey).storeLetterhead(Check1->isChecked());
}

void frmPrintOrder::MakeOrder() {
    OrderDocuments::makeEditorDocument(m_ctx.database, m_keeper->header(), m_list.rows());
}

void frmPrintOrder::Check2_MouseDown() {
    m_execution->Check2_MouseDown();
}

void frmPrintOrder::WriteChanges() {
    m_execution->WriteChanges();
}

void frmPrintOrder::RestorePrev() {
    m_execution->RestorePrev();
}

void frmPrintOrder::LockOrder() {
    m_execution->LockOrder();
}

void frmPrintOrder::UnLockOrder() {
    m_execution->UnLockOrder();
}

} // namespace orders
