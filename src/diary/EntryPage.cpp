/*
 * Runs a diary page of dated entries: a grid with a row per entry, a list of dates to jump to, and
 * one text editor laid over the cell being edited. Trainings and apparatus preparation share this
 * code and differ by the table, names and MainState member given to the constructor. Fill loads
 * the selected athlete's entries; an edit stores one text through Save, while adding, re-dating
 * and deleting change the database and then call Fill again. FormatFlexGrid has to run before
 * Fill, because it makes the columns. Rows are counted from 1 in these methods, one more than the
 * grid's own index.
 */
#include "diary/EntryPage.h"

#include "core/Guarded.h"
#include "core/ListColumns.h"
#include "core/MainState.h"
#include "diary/DatedEntries.h"
#include "diary/DiaryButtons.h"
#include "diary/DiaryContext.h"
#include "diary/DiaryTexts.h"
#include "diary/documents/EntryCard.h"
#include "diary/documents/EntrySheet.h"
#include "diary/frmAddWorkout.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace diary {

namespace {
constexpr double kTwipsPerPixel = 15;
// Rounds to the nearest pixel: 1800 gives 120, 250 gives 17.
int px(double twips) {
    return qRound(twips / kTwipsPerPixel);
}
const QColor& buttonFace() {
    static const QColor face(240, 240, 240);
    return face;
}
} // namespace

const EntryPage::Names& EntryPage::trainingsNames() {
    static const Names n{
        "Frame18", "MSFlexGrid4", "Text25", "Combo11", "Label3", "Picture12", "TR", 58, 44, 57, 60, 59, 1685};
    return n;
}

const EntryPage::Names& EntryPage::apparatusNames() {
    static const Names n{
        "Frame5", "MSFlexGrid3", "Text27", "Combo10", "Label2", "Picture24", "PP", 55, 43, 53, 56, 52, 2030};
    return n;
}

EntryPage::EntryPage(DiaryContext& context, DiaryButtons& buttons, const DatedTable& datedTable,
                     const Names& names, std::int16_t MainState::*maxRow, QObject* parent)
    : QObject(parent), table(datedTable), m_ctx(context), m_names(names), m_maxRow(maxRow) {
    using P = DiaryButtons::Picture;
    page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(names.panel));
    auto* strip = new QHBoxLayout(panel);
    strip->setContentsMargins(0, 0, 0, 0);
    const QString addTip = QStringLiteral("Добавить тренировку");
    strip->addWidget(buttons.make(names.add, addTip, P::Add));
    strip->addWidget(buttons.make(names.redate, QStringLiteral("Изменить дату тренировки"), P::Redate));
    strip->addWidget(buttons.make(names.remove, QStringLiteral("Удалить тренировку"), P::Remove));
    strip->addWidget(buttons.make(names.word, QStringLiteral("Карточка в Word на дату"), P::Word));
    strip->addWidget(buttons.make(names.excel, QStringLiteral("Выгрузить таблицу"), P::Excel));
    label = new QLabel(QStringLiteral("Перейти к дате:"));
    label->setObjectName(QString::fromLatin1(names.label));
    strip->addWidget(label);
    combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(names.combo));
    combo->setMinimumWidth(110);
    strip->addWidget(combo);
    strip->addStretch(1);
    layout->addWidget(panel);

    frame = new QGroupBox(table.title);
    frame->setObjectName(QString::fromLatin1(names.frame));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(4, 4, 4, 4);
    grid = new QTableWidget;
    grid->setObjectName(QString::fromLatin1(names.grid));
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The table's own cell editing is off; openEditor puts the shared editor over the cell
    // instead.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setWordWrap(true);
    grid->verticalHeader()->hide();
    grid->installEventFilter(this);
    inner->addWidget(grid);
    layout->addWidget(frame, 1);

    // A child of the viewport, so the rectangle from visualRect can be used as its geometry
    // unchanged.
    editor = new QPlainTextEdit(grid->viewport());
    editor->setObjectName(QString::fromLatin1(names.editor));
    // Hidden explicitly, or the editor would appear together with the page; editing() also reads
    // this state.
    editor->hide();
    editor->installEventFilter(this);

    connect(grid, &QTableWidget::cellDoubleClicked, this, core::guarded([this] { openEditor(); }));
    // The signal activated comes from the user's choice alone, so clearing and refilling the list
    // in Fill does not move the grid.
    connect(combo, &QComboBox::activated, this, [this](int item) { goToDate(item); });
    m_chooseDate = [this](MainState& state, const QString& dateText) {
        // The window is looked up when the dialog opens, since the page has no parent yet at this
        // point.
        frmAddWorkout::showModal(state, dateText, page->window());
    };
}

bool EntryPage::isTextColumn(int column) const {
    // Columns 0 and 1 are the row number and the date. With two texts, columns 2 and 3 pass.
    return column >= 2 && column < 2 + table.textCount();
}

int EntryPage::maxRow() const {
    // Read through the member pointer at each call, so the value is the one now in the shared
    // state. After Fill it is the number of entries plus one, up to a cap.
    return m_ctx.state.*m_maxRow;
}

int EntryPage::currentRow() const {
    // Gives 0 when no cell is current, because the grid then reports -1; callers test for row < 1.
    return grid->currentRow() + 1;
}

QString EntryPage::cell(int row, int column) const {
    const QTableWidgetItem* item = grid->item(row - 1, column);
    // A row or column outside the grid reads as empty text, which callers treat like a row without
    // an entry.
    return item ? item->text() : QString();
}

void EntryPage::setCell(int row, int column, const QString& text) {
    // Writes into existing items only; ensureRows has to have made the row before.
    if (QTableWidgetItem* item = grid->item(row - 1, column))
        item->setText(text);
}

void EntryPage::setCurrent(int row, int column) {
    grid->setCurrentCell(row - 1, column);
}

void EntryPage::ensureRows(int dataRows) {
    const int had = grid->rowCount();
    // The grid never shrinks here, and rows already present keep their items and texts.
    if (dataRows <= had)
        return;
    grid->setRowCount(dataRows);
    for (int r = had; r < dataRows; ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            // Each cell gets an item, as setCell depends on it. The row number is written once;
            // Fill empties columns from 1 on and leaves it.
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QString());
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
            if (c <= 1)
                item->setBackground(buttonFace());
            grid->setItem(r, c, item);
        }
}

void EntryPage::FormatFlexGrid() {
    grid->setColumnCount(table.columnCount());
    QStringList headers{QStringLiteral("№"), QStringLiteral("Дата")};
    headers << table.textHeaders << QStringLiteral("Code") << QStringLiteral("ID");
    grid->setHorizontalHeaderLabels(headers);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeaderItem(0)->setFont(bold);
    for (int c = 0; c < table.columnCount(); ++c)
        grid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setFixedHeight(px(250) + 4);
    grid->verticalHeader()->setDefaultSectionSize(px(1800));
    // Comes after setColumnCount, because items can't be placed in columns that don't exist yet.
    ensureRows(kGridRows);
    grid->setColumnWidth(0, px(400));
    grid->setColumnWidth(1, px(950));
    for (int c = 2; c < 2 + table.textCount(); ++c)
        grid->setColumnWidth(c, px(m_names.textWidth));
    // The code and ID stay in the grid unseen; Save, EditDate and DelDate take the entry's ID from
    // its row.
    grid->setColumnHidden(table.codeColumn(), true);
    grid->setColumnHidden(table.idColumn(), true);
    // Row numbers and dates whole; the text columns share the rest alike,
    // each at least as wide as its header.
    using Kind = core::ListColumns::Kind;
    std::vector<core::ListColumns::Column> columns{{0, Kind::Value}, {1, Kind::Value}};
    for (int c = 2; c < 2 + table.textCount(); ++c)
        columns.push_back({c, Kind::Name});
    core::ListColumns::install(grid, columns);
    setCurrent(1, 1);
}

void EntryPage::Fill() {
    // Text in an open editor is dropped, not stored. Left open, it could later be written to
    // whichever entry the refilled row then holds.
    if (editing())
        cancelEdit();
    // Only the rows the previous athlete filled are emptied.
    const int last = std::min(maxRow() + 1, grid->rowCount());
    // After three entries maxRow is 4, so rows 1 to 5 are looked at; those without a date are
    // passed by.
    for (int r = 1; r <= last; ++r)
        if (!cell(r, 1).isEmpty())
            for (int c = 1; c < table.columnCount(); ++c)
                setCell(r, c, QString());
    combo->clear();
    // Stands for no entries. It is set before the early return, so that without a selected athlete
    // Save and DelDate do nothing and ToExcel collects no rows.
    m_ctx.state.*m_maxRow = 1;
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    const auto entries = DatedEntries::load(m_ctx.database, table, *key);
    // The blank first item shifts the dates to 1 and up; goToDate takes item 0 as the first row.
    combo->addItem(QString());
    combo->addItems(DatedEntries::dates(entries));
    combo->setCurrentIndex(-1);
    const int count = static_cast<int>(entries.size());
    ensureRows(count + 1); // beyond 999 entries the grid grows
    for (int i = 0; i < count; ++i) {
        const DatedEntries::Entry& e = entries.at(static_cast<size_t>(i));
        const int r = i + 1;
        setCell(r, 1, e.date);
        for (int t = 0; t < table.textCount(); ++t)
            setCell(r, 2 + t, DiaryTexts::toBox(e.texts.at(t)));
        setCell(r, table.codeColumn(), e.girlKey);
        setCell(r, table.idColumn(), QString::number(e.id));
    }
    // Capped at the largest 16-bit value: 40000 entries would give 32767 instead of wrapping to a
    // negative number.
    m_ctx.state.*m_maxRow = static_cast<std::int16_t>(std::min(count + 1, 32767));
    // Puts the current cell on the last entry's date, or on row 1 when there are none.
    setCurrent(count > 0 ? count : 1, 1);
}

// ---- the editor ------------------------------------------------------------

bool EntryPage::editing() const {
    // Asks for the editor's own hidden state, not isVisible, so an open editor still counts while
    // its page is behind another.
    return !editor->isHidden();
}

void EntryPage::openEditor() {
    const int row = currentRow();
    const int column = grid->currentColumn();
    if (row < 1 || cell(row, 1).isEmpty())
        return; // a row below the entries
    if (isTextColumn(column)) {
        const QRect r = grid->visualRect(grid->model()->index(row - 1, column));
        // Slightly lower than the cell but at least 10 pixels: a height of 120 gives 118, a height
        // of 8 gives 10.
        editor->setGeometry(r.x(), r.y(), r.width(), std::max(r.height() - 2, 10));
        editor->setPlainText(cell(row, column));
        CellEditCancelled = false;
        // The cell is remembered because the grid's current cell may already be another one when
        // the edit ends, for example after a click elsewhere.
        CellEditCol = column;
        CellEditRow = row;
        editor->show();
        editor->setFocus(Qt::OtherFocusReason);
    } else if (column == 1) {
        EditDate();
    }
}

void EntryPage::endEdit() {
    // A cancelled edit leaves the grid and the database as they were, and the flag is lowered for
    // the next edit.
    if (CellEditCancelled) {
        CellEditCancelled = false;
        editor->hide();
        return;
    }
    // The grid is updated before Save, which takes the text from the cell and not from the editor.
    setCell(CellEditRow, CellEditCol, editor->toPlainText());
    editor->hide();
    Save();
}

void EntryPage::cancelEdit() {
    // Raised before hiding, so that an endEdit set off by hide() takes its cancelled branch and
    // stores nothing.
    CellEditCancelled = true;
    editor->hide();
    // Hiding the editor moved the focus away, which ended the edit; if it
    // had not the focus, nothing did.
    CellEditCancelled = false;
}

void EntryPage::clearCell() {
    const int row = currentRow();
    const int column = grid->currentColumn();
    if (row < 1 || cell(row, 1).isEmpty())
        return;
    if (isTextColumn(column)) {
        // Goes the way of an ordinary edit with an empty editor. The cell has to be named here,
        // since openEditor did not run. On the date column the same key asks to delete the whole
        // entry.
        CellEditCol = column;
        CellEditRow = row;
        CellEditCancelled = false;
        editor->clear();
        endEdit();
    } else if (column == 1) {
        DelDate();
    }
}

void EntryPage::Save() {
    if (!m_ctx.hasAthletes() || maxRow() <= 1)
        return;
    // An entry without an ID in its row can't be addressed in the table, so nothing is written.
    const QString id = cell(CellEditRow, table.idColumn());
    if (id.isEmpty())
        return;
    // Subtracting 2 turns the grid column into the index of the text: column 3 is text 1. The
    // other texts of the entry are not passed on.
    DatedEntries::saveText(m_ctx.database, table, id.toLongLong(), CellEditCol - 2,
                           DiaryTexts::toStored(cell(CellEditRow, CellEditCol)));
}

bool EntryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Cancels before the focus moves to the grid; the other way round, the loss of focus
            // would store the text.
            cancelEdit();
            grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (event->type() == QEvent::FocusOut && editor->isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A popup, such as the editor's context menu, or a switch to another window leaves the
            // edit open. Any other loss of focus stores it.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                core::guarded([this] { endEdit(); })();
        }
        // The event goes on to the editor, which still has to do its own focus handling.
        return false;
    }
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Opens a text cell for editing, or the date dialog when the date column is current.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            core::guarded([this] { openEditor(); })();
            return true;
        }
        if (key == Qt::Key_Delete) {
            core::guarded([this] { clearCell(); })();
            return true;
        }
    }
    return false;
}

// ---- going to a date -------------------------------------------------------

void EntryPage::goToDate(int item) {
    int row = 1;
    if (item > 0) {
        const QString date = combo->itemText(item);
        // With equal dates the first row wins. The blank item, or a date not found, leads to row
        // 1.
        for (int r = 1; r <= maxRow(); ++r)
            if (cell(r, 1) == date) {
                row = r;
                break;
            }
    }
    setCurrent(row, 1);
    grid->setFocus(Qt::OtherFocusReason);
    grid->scrollToItem(grid->item(row - 1, 1), QAbstractItemView::PositionAtTop);
}

// ---- adding, re-dating, deleting -------------------------------------------

void EntryPage::AddDate() {
    if (!m_ctx.hasAthletes())
        return;
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    // The dialog answers through the shared state. AddSuccess is lowered first, or a dialog closed
    // without a choice would pass for the success of an earlier one.
    m_ctx.state.AddSuccess = false;
    m_ctx.state.ToAddDate = true;
    m_chooseDate(m_ctx.state, QString());
    if (!m_ctx.state.AddSuccess)
        return;
    DatedEntries::add(m_ctx.database, table, *key, m_ctx.state.AddDate);
    // Reloads everything, so the new entry stands where the load order puts it and the date list
    // includes it.
    Fill();
}

void EntryPage::EditDate() {
    if (!m_ctx.hasAthletes())
        return;
    const int row = currentRow();
    if (row < 1 || cell(row, 1).isEmpty())
        return;
    // False marks the re-dating of an existing entry; AddDate sets it to true before calling the
    // same chooser.
    m_ctx.state.ToAddDate = false;
    m_ctx.state.AddSuccess = false;
    m_ctx.state.DrCallFrom = QString::fromLatin1(m_names.callFrom);
    setCurrent(row, 1);
    // The chooser gets the entry's present date, where AddDate passes an empty text.
    m_chooseDate(m_ctx.state, cell(row, 1));
    if (!m_ctx.state.AddSuccess)
        return;
    const QString id = cell(row, table.idColumn());
    if (id.isEmpty())
        return;
    DatedEntries::redate(m_ctx.database, table, id.toLongLong(), m_ctx.state.AddDate);
    Fill();
}

void EntryPage::DelDate() {
    if (!m_ctx.hasAthletes() || maxRow() <= 1)
        return;
    const int row = currentRow();
    if (row < 1 || cell(row, 1).isEmpty())
        return;
    const QString question = QStringLiteral("Удалить тренировку от %1?").arg(cell(row, 1));
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question, ui::applicationTitle()) !=
        ui::Answer::Yes) {
        // Any answer but Yes keeps the entry and puts the current cell on its date.
        setCurrent(row, 1);
        return;
    }
    // Read before Fill, which empties the row and may put another entry there.
    const QString id = cell(row, table.idColumn());
    if (!id.isEmpty())
        DatedEntries::remove(m_ctx.database, table, id.toLongLong());
    Fill();
}

// ---- documents -------------------------------------------------------------

void EntryPage::ToWord() {
    const int row = currentRow();
    EntryCardValues v;
    v.athlete = m_ctx.links().athleteName();
    v.section = m_ctx.state.SectionNAME;
    v.date = row >= 1 ? cell(row, 1) : QString();
    // Without a current row the card still gets one text per column, all empty, so the number of
    // texts fits the table.
    for (int t = 0; t < table.textCount(); ++t)
        v.texts << (row >= 1 ? cell(row, 2 + t) : QString());
    EntryCard::run(table, v);
}

void EntryPage::ToExcel() {
    EntrySheetValues v;
    v.athlete = m_ctx.links().athleteName();
    v.section = m_ctx.state.SectionNAME;
    // Stops before maxRow: with three entries it is 4, and rows 1 to 3 are taken.
    for (int r = 1; r < maxRow(); ++r) {
        QStringList row;
        // Takes the date and the texts, leaving out the row number and the hidden columns.
        for (int c = 1; c < 2 + table.textCount(); ++c)
            row << cell(r, c);
        v.rows.push_back(row);
    }
    // The test for athletes is handed over as a function, so its answer is that of the moment it
    // is called.
    EntrySheet::run(table, v, [this] { return m_ctx.hasAthletes(); });
}

} // namespace diary
