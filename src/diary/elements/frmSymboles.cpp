/*
 * Shows the catalogue of elements as a grid for the table chosen in Combo1 and lets the user add,
 * edit, delete, export or pass on an element. Choosing a table runs Combo1_Click, which moves the
 * diary's own list along and has FillDiarySYM reload the grid. The actions find their element
 * through the ID text in the current row, so that row has to be right before one starts. MaxRow in
 * the shared state is the first free row after a fill and tells the actions whether there is
 * anything to work on. Writes go to the database first, after which the grid or the panel is
 * refilled.
 */
#include "diary/elements/frmSymboles.h"

#include "core/ElidingComboBox.h"
#include "core/ErrorReport.h"
#include "core/ListColumns.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "core/MouseWheelHook.h"
#include "core/Settings.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "diary/elements/CatalogueDocument.h"
#include "diary/elements/ElementCatalogue.h"
#include "diary/elements/ElementGrid.h"
#include "diary/elements/ElementSets.h"
#include "diary/elements/ElementTables.h"
#include "diary/elements/ElementsPanel.h"
#include "diary/elements/ImageFit.h"
#include "diary/elements/PerformedElements.h"
#include "diary/elements/frmEditSym.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace elements {
namespace {

const QString kCaption = QStringLiteral("Справочник элементов ");

// Wraps the slots so that an exception is shown to the user and does not travel into Qt's event
// loop. The rest of the failed action is skipped.
template <typename Action> void guarded(Action action) {
    try {
        action();
    } catch (...) {
        core::showCurrentError();
    }
}

} // namespace

frmSymboles::frmSymboles(ElementsPanel& panel, QWidget* parent) : QDialog(parent), m_panel(panel) {
    setObjectName(QStringLiteral("frmSymboles"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(kCaption);
    setMinimumWidth(ElementGrid::px(3000));
    core::WindowRoom::resize(this, QSize(ElementGrid::px(10000), ElementGrid::px(9000)));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* strip = new QHBoxLayout(Picture1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    // The position in this array is the index handed to Command1_Click, so reordering the buttons
    // means reordering its cases too.
    const struct {
        const char* tip;
        int picture;
    } buttons[6] = {{"Выход", 3},
                    {"Добавить в набор элементов", 39},
                    {"Добавить элемент", 36},
                    {"Удалить элемент", 37},
                    {"Редактировать элемент", 41},
                    {"Элементы в Word", 4}};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(Picture1);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(buttons[i].tip));
        b->setIcon(core::MenuPictures::image1(buttons[i].picture));
        b->setAutoRaise(true);
        Command1[static_cast<size_t>(i)] = b;
        strip->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { guarded([this, i] { Command1_Click(i); }); });
    }
    strip->addStretch(1);
    Picture3 = new QWidget(Picture1);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    auto* box = new QHBoxLayout(Picture3);
    box->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("Элементы:"), Picture3);
    Label1->setObjectName(QStringLiteral("Label1"));
    // A set's name ends with "…" where it is longer than the box.
    Combo1 = new core::ElidingComboBox(Picture3);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(ElementGrid::px(2200));
    Label1->setBuddy(Combo1);
    box->addWidget(Label1);
    box->addWidget(Combo1);
    strip->addWidget(Picture3);
    outer->addWidget(Picture1);

    Frame1 = new QGroupBox(QStringLiteral("Элементы"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(Frame1);
    MSFlexGrid1 = new QTableWidget(Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    inner->addWidget(MSFlexGrid1);
    outer->addWidget(Frame1, 1);
    Check1 = new QCheckBox(QStringLiteral("Показывать картинку"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once per start. Command1_Click uses it to open the editor after the click has been
    // fully handled, not from inside the click's own signal.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1_Timer(); }); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { Combo1_Click(); }); });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { guarded([this] { Command1_Click(4); }); });
    // Mouse events of a table widget arrive at its viewport, so a filter on the grid itself would
    // not see them.
    MSFlexGrid1->viewport()->installEventFilter(this);

    // The popup's items act on this window while it lives.
    if (frmMenuPic* menus = m_panel.menus()) {
        const auto item = [this, menus](const char* name, void (frmSymboles::*op)()) {
            connect(menus->item(QLatin1String(name)), &QAction::triggered, this,
                    [this, op] { guarded([this, op] { (this->*op)(); }); });
        };
        item("mnuAdd_El1", &frmSymboles::mnuAdd_Click);
        item("mnuDel_El1", &frmSymboles::mnuDel_Click);
        item("mnuEdit_El1", &frmSymboles::mnuEdit_Click);
        item("mnuElToList", &frmSymboles::mnuElToList_Click);
    }

    // Form_Load. The grid has its rows before the list fills it.
    FormatFlexGrid();
    guarded([this] { FillCombo(); });
    // ToAddEl decides whether elements may be sent to the diary. The button and the popup item are
    // set together, and the item is set at every opening because the popup belongs to the panel
    // and not to this window.
    const bool adding = state().ToAddEl;
    Command1[1]->setEnabled(adding);
    if (frmMenuPic* menus = m_panel.menus())
        menus->item(QStringLiteral("mnuElToList"))->setEnabled(adding);
    Timer1->stop();
    Timer1->setInterval(1);
    FormatFlexGrid();
    m_pictSymPosition = core::settings::readInt(QStringLiteral("PictSYMPosition"), 0);
    // Check1 is hidden but still carries its setting: it is read here, with 1 as the default, and
    // written back in done.
    Check1->setChecked(core::settings::readInt(QStringLiteral("Check1val"), 1) != 0);
    core::MouseWheelHook::HookMouseWheel(MSFlexGrid1);
}

frmSymboles::~frmSymboles() {
    // Pairs with the hook set at the end of the constructor. The grid still exists here, since Qt
    // deletes child widgets only after this body has run.
    core::MouseWheelHook::UnhookMouseWheel(MSFlexGrid1);
}

void frmSymboles::showModal(ElementsPanel& panel, QWidget* parent) {
    frmSymboles w(panel, parent);
    w.exec();
}

MainState& frmSymboles::state() const {
    return m_panel.state();
}

const db::Database& frmSymboles::database() const {
    return m_panel.database();
}

// Gives the table's number kept as the combo item's data, not its position in the list. Without a
// current item there is no number, and callers must stop.
std::optional<std::int64_t> frmSymboles::tableNumber() const {
    if (Combo1->currentIndex() < 0)
        return std::nullopt;
    return Combo1->currentData().toLongLong();
}

void frmSymboles::FormatFlexGrid() {
    using C = ElementGrid::Column;
    const Qt::Alignment centre = Qt::AlignCenter;
    // Widths are in twips. The name column has -1 because it takes the remaining room, and the ID
    // column has 0 because it holds the row's key for the code, not for reading. The order here
    // has to match the Col constants used to write the cells.
    ElementGrid::layOut(MSFlexGrid1,
                        {C{QStringLiteral("№"), 380, Qt::AlignLeft | Qt::AlignVCenter},
                         C{QStringLiteral("Символ"), 1800, centre},
                         C{QStringLiteral("Название"), -1, Qt::AlignLeft | Qt::AlignVCenter},
                         C{QStringLiteral("Баллы"), 700, centre}, C{QStringLiteral("Картинка"), 2500, centre},
                         C{QStringLiteral("ID"), 0, centre}},
                        centre, kRows, 2000, 250);
    // Row numbers and scores whole; the names take what the pictures leave.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(MSFlexGrid1,
                               {{ColNumber, Kind::Value}, {ColName, Kind::Name}, {ColScore, Kind::Value}});
    ElementGrid::setCurrent(MSFlexGrid1, 1, ColSymbol);
}

void frmSymboles::FillCombo() {
    {
        // Adding the first item to an empty combo box makes it current and emits
        // currentIndexChanged. Combo1_Click would then ask for a description not yet pushed, and
        // at() would throw.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        m_setDescriptions.clear();
        for (const ElementTables::Table& t : ElementTables(database()).shownIn(state().SectionKEY)) {
            Combo1->addItem(t.name, static_cast<qlonglong>(t.number));
            m_setDescriptions.push_back(t.description);
        }
    }
    if (Combo1->count() == 0)
        return;
    // The diary's list holds the same tables in the same order.
    const int shown = m_panel.Combo7[0]->currentIndex();
    {
        const QSignalBlocker quiet(Combo1);
        // An index of -1, or one past the end, falls back to the first table: with 2 tables, a
        // diary index of 3 selects 0. The signal is blocked because setting the same index emits
        // nothing, so Combo1_Click is called directly for both cases.
        Combo1->setCurrentIndex(shown >= 0 && shown < Combo1->count() ? shown : 0);
    }
    Combo1_Click();
}

void frmSymboles::Combo1_Click() {
    const int i = Combo1->currentIndex();
    if (i < 0)
        return;
    // The diary's element-set page follows to the same table.
    if (i < m_panel.Combo7[0]->count())
        m_panel.Combo7[0]->setCurrentIndex(i);
    // The title reads as the caption, the table's name and its description in brackets.
    // m_setDescriptions is filled together with Combo1, so the same index fits both.
    setWindowTitle(kCaption + Combo1->currentText() + QStringLiteral(" (") +
                   m_setDescriptions.at(static_cast<size_t>(i)) + u')');
    core::WindowRoom::fitTitle(this);
    FillDiarySYM();
}

// Reloads the grid from the database for the current table. With no table it leaves the grid
// cleared and MaxRow at 0.
void frmSymboles::FillDiarySYM() {
    std::int16_t& maxRow = state().frmSymboles.MaxRow;
    // The old MaxRow says how far the previous fill reached, so the rows must be cleared before it
    // is reset.
    ElementGrid::clearRows(MSFlexGrid1, 1, maxRow, kColumns);
    maxRow = 0;
    const auto table = tableNumber();
    if (!table)
        return;
    const std::vector<ElementCatalogue::Element> elements = ElementCatalogue(database()).listOf(*table);
    // A table of more elements than the grid's rows gets the rows it needs.
    ElementGrid::setRows(MSFlexGrid1, static_cast<int>(elements.size()), kRows, 2000);
    // Row 0 is the header, so elements start at 1.
    int r = 1;
    for (const ElementCatalogue::Element& e : elements) {
        // The pictures are read as their rows come into view.
        const db::Database& file = database();
        // The picture readers run later, when the element list of this call is gone, so the id is
        // captured by value. The database is captured by reference and must outlive the grid's
        // cells.
        const std::int64_t id = e.id;
        ElementGrid::setStoredPicture(
            MSFlexGrid1, r, ColSymbol, [&file, id] { return ElementCatalogue(file).storedSymbol(id); },
            ImageFit::box(0));
        ElementGrid::setText(MSFlexGrid1, r, ColName, e.name);
        ElementGrid::setText(MSFlexGrid1, r, ColScore, e.score);
        ElementGrid::setStoredPicture(
            MSFlexGrid1, r, ColPicture, [&file, id] { return ElementCatalogue(file).storedPicture(id); },
            ImageFit::box(1));
        ElementGrid::setText(MSFlexGrid1, r, ColId, QString::number(e.id));
        ++r;
    }
    // r is now one past the last element: 3 elements give 4 and an empty table gives 1, which is
    // why the actions test for less than 2. The field is 16 bits wide, so the value stops at
    // 32767.
    maxRow = static_cast<std::int16_t>(std::min(r, 32767));
    ElementGrid::setCurrent(MSFlexGrid1, 1, ColSymbol);
    SetSymPicture();
}

// Serves the toolbar buttons, and a double click on a grid cell with index 4. Adding and editing
// only set AddEl and start the timer; the editor opens from Timer1_Timer.
void frmSymboles::Command1_Click(int index) {
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        SendToElSet();
        break;
    case 2:
        // A new element needs the table it belongs to.
        if (!tableNumber())
            return;
        state().frmSymboles.AddEl = true;
        Timer1->start();
        break;
    case 3:
        DelElement();
        break;
    case 4: {
        // Rows below the elements are free and have no ID. Their empty text fails the conversion
        // to a number, so a double click there opens nothing.
        if (state().frmSymboles.MaxRow < 2)
            return;
        bool number = false;
        ElementGrid::text(MSFlexGrid1, ElementGrid::row(MSFlexGrid1), ColId).toLongLong(&number);
        if (!number)
            return;
        state().frmSymboles.AddEl = false;
        Timer1->start();
        break;
    }
    case 5:
        ToWordAllSYM();
        break;
    default:
        break;
    }
}

// AddEl was set before the timer started and tells the editor whether to add an element or edit
// the current row.
void frmSymboles::Timer1_Timer() {
    frmEditSym::showModal(*this);
    Timer1->stop();
}

void frmSymboles::DelElement() {
    if (state().frmSymboles.MaxRow < 2)
        return;
    // Row and ID are taken before the question, so the element named in it is the one removed. A
    // free row has an empty ID and asks nothing.
    const int row = ElementGrid::row(MSFlexGrid1);
    const QString id = ElementGrid::text(MSFlexGrid1, row, ColId);
    if (id.isEmpty())
        return;
    const QString question = QStringLiteral("Удалить из набора элемент \"") +
                             ElementGrid::text(MSFlexGrid1, row, ColName) + QStringLiteral("\"?");
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    ElementCatalogue(database()).remove(id.toLongLong());
    // The refill puts the current cell back on the first element. The panel is told afterwards,
    // since the diary may be showing the removed element.
    FillDiarySYM();
    m_panel.elementsChanged();
}

// Adds the current element to the diary for the panel's athlete. The checks come first, so GirlKey
// changes only once an element, a table and a key are all present.
void frmSymboles::SendToElSet() {
    MainState& s = state();
    if (s.frmSymboles.MaxRow < 2)
        return;
    const auto athlete = m_panel.athlete();
    if (!athlete)
        return;
    const QString id = ElementGrid::text(MSFlexGrid1, ElementGrid::row(MSFlexGrid1), ColId);
    const auto table = tableNumber();
    if (id.isEmpty() || !table)
        return;
    const auto key = athlete->key(database());
    if (!key)
        return;
    s.GirlKey = *key;
    // CallFrom names the diary grid that opened the catalogue. Grid1 files the element under its
    // table and the position chosen in Combo7[1], Grid2 under the training date. Another value
    // stores nothing.
    if (s.CallFrom == QStringLiteral("Grid1")) {
        // A combo box with no selection reports -1, which is stored as position 0.
        ElementSets(database())
            .add(id.toLongLong(), s.GirlKey, *table, std::max(0, m_panel.Combo7[1]->currentIndex()));
        m_panel.FillDiarySYM();
    } else if (s.CallFrom == QStringLiteral("Grid2")) {
        PerformedElements(database()).add(id.toLongLong(), s.GirlKey, m_panel.trainingDate());
        m_panel.FillDiaryEL();
    }
}

// Exports the tables listed in Combo1, not just the one on show. The elements are read from the
// database because the grid holds a single table and loads its pictures only as they come into
// view.
void frmSymboles::ToWordAllSYM() {
    CatalogueDocument::Values values{state().SectionNAME, {}};
    const ElementCatalogue catalogue(database());
    for (int i = 0; i < Combo1->count(); ++i) {
        ElementWordLayout::Table table{Combo1->itemText(i), {}};
        for (const ElementCatalogue::Element& e : catalogue.symbolsOf(Combo1->itemData(i).toLongLong()))
            table.elements.push_back({ElementWordLayout::picture(e.symbol), e.name, e.score});
        values.tables.push_back(std::move(table));
    }
    CatalogueDocument::run(values);
}

void frmSymboles::MSFlexGrid1_MouseUp(Qt::MouseButton button, const QPoint& at) {
    const auto [row, column] = ElementGrid::cellAt(MSFlexGrid1, at);
    // The header row and the row-number column do not react to the mouse.
    if (row < 1 || column < 1)
        return;
    // For the left button the table has already moved its current cell on the press, so only the
    // picture is brought up to date.
    if (button == Qt::LeftButton) {
        SetSymPicture();
        return;
    }
    // The press of another button was held back by eventFilter, so the current cell is moved here.
    // It has to happen before the popup opens, because the popup's actions work on the current
    // row.
    MSFlexGrid1->setFocus();
    ElementGrid::setCurrent(MSFlexGrid1, row, column);
    SetSymPicture();
    // The popup shows over free rows too: each action tests the row itself.
    if (frmMenuPic* menus = m_panel.menus())
        menus->PopupMenu(QStringLiteral("mnuPopUp16"), MSFlexGrid1->viewport()->mapToGlobal(at));
}

bool frmSymboles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSFlexGrid1->viewport()) {
        // Swallowing the press keeps the table from changing its selection for the right or middle
        // button. The matching release is handled below and still passed on to the base class.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            guarded([&] { MSFlexGrid1_MouseUp(mouse->button(), mouse->position().toPoint()); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSymboles::done(int result) {
    // The settings are written on the first call only, even if done is reached again while the
    // window is closing.
    if (!m_unloaded) {
        m_unloaded = true;
        core::settings::writeInt(QStringLiteral("PictSYMPosition"), m_pictSymPosition);
        core::settings::writeInt(QStringLiteral("Check1val"), Check1->isChecked() ? 1 : 0);
    }
    QDialog::done(result);
}

} // namespace elements
