/*
 * Shows the elements an athlete performed on the date in the picker and lets the user edit three
 * texts per element. FillDiaryEL() reloads the rows for the current athlete and date into the
 * grid; MaxRow2 in the shared state then stands one past the last filled row. One text box,
 * Text26, moves over the cell being edited, and ending the edit writes its text to the grid and
 * from there to the database. The event filter turns keys, focus changes and mouse releases into
 * calls of the handlers, and CellEditCancelled tells the focus handler not to save.
 */
#include "diary/elements/PerformedPage.h"

#include "core/ListColumns.h"
#include "core/MainState.h"
#include "core/frmMenuPic.h"
#include "diary/elements/ButtonStrip.h"
#include "diary/elements/ElementGrid.h"
#include "diary/elements/ImageFit.h"
#include "platform/system/Clock.h"
#include "platform/ui/KeyReleaseGate.h"
#include "platform/ui/Prompt.h"

#include <QCursor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace elements {
namespace {

// The three text columns are adjacent, so a range test is enough. SaveDiaryEL() relies on it
// before it turns a column into a PerformedElements::Field.
bool editable(int column) {
    return column >= PerformedPage::ColErrors && column <= PerformedPage::ColRemedy;
}

} // namespace

PerformedPage::PerformedPage(ElementPageContext context, std::function<void(int)> dispatch, QObject* parent)
    : QObject(parent), m_ctx(std::move(context)), m_dispatch(std::move(dispatch)) {
    page = new QWidget;
    page->setObjectName(QStringLiteral("performedPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    Picture20 = new QWidget;
    Picture20->setObjectName(QStringLiteral("Picture20"));
    auto* strip = new QHBoxLayout(Picture20);
    strip->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Дата тренировки:"));
    strip->addWidget(label);
    DTPicker5 = new QDateEdit(sys::Clock::today());
    DTPicker5->setObjectName(QStringLiteral("DTPicker5"));
    DTPicker5->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTPicker5->setCalendarPopup(true);
    label->setBuddy(DTPicker5);
    strip->addWidget(DTPicker5);
    strip->addStretch(1);
    Command10 = ButtonStrip::add(strip,
                                 {{50, "Добавить элемент в набор", 36},
                                  {49, "Удалить элемент из набора", 37},
                                  {51, "Справочник элементов", 39},
                                  {54, "Карточка в Word", 4}},
                                 m_dispatch, this);
    layout->addWidget(Picture20);

    Frame22 = new QGroupBox(QStringLiteral("Элементы"));
    Frame22->setObjectName(QStringLiteral("Frame22"));
    auto* inner = new QVBoxLayout(Frame22);
    inner->setContentsMargins(6, 4, 6, 6);
    MSFlexGrid2 = new QTableWidget;
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    inner->addWidget(MSFlexGrid2);
    layout->addWidget(Frame22, 1);

    // As a child of the viewport the editor uses the same coordinates as visualItemRect(), so
    // openEditor() can place it without conversion.
    Text26 = new QPlainTextEdit(MSFlexGrid2->viewport());
    Text26->setObjectName(QStringLiteral("Text26"));
    Text26->hide();
    Text26->installEventFilter(this);
    MSFlexGrid2->installEventFilter(this);
    MSFlexGrid2->viewport()->installEventFilter(this);
    // Enter and Delete act on their release: only on one whose press came here.
    ui::KeyReleaseGate::install(MSFlexGrid2);

    // Connected after the picker got today's date, so making the page does not start a fill; the
    // panel calls FillDiaryEL() once it has built the page.
    connect(DTPicker5, &QDateEdit::dateChanged, this, [this] { DTPicker5_Change(); });
    connect(MSFlexGrid2, &QTableWidget::cellDoubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
    // The grid has its rows from the start: the diary may fill it before the
    // main window lays it out.
    FormatFlexGrid2();
}

void PerformedPage::FormatFlexGrid2() {
    using C = ElementGrid::Column;
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    // The columns must stand in the order of the Col constants, since cells are addressed by those
    // numbers. ID and Code have width 0: they are there for the code, which finds the stored row
    // by the ID text.
    ElementGrid::layOut(
        MSFlexGrid2,
        {C{QStringLiteral("№"), 300, Qt::AlignLeft | Qt::AlignVCenter},
         C{QStringLiteral("Символ"), 1050, centre, true}, C{QStringLiteral("Балл"), 500, centre, true},
         C{QStringLiteral("Название"), 1940, centre, true}, C{QStringLiteral("Ошибки"), 1940, topLeft},
         C{QStringLiteral("Причины"), 1940, topLeft}, C{QStringLiteral("Способ устранения"), 1940, topLeft},
         C{QStringLiteral("Картинка"), 1800, centre, true}, C{QStringLiteral("ID"), 0, topLeft},
         C{QStringLiteral("Code"), 0, topLeft}},
        topLeft, kRows, 1800, 250);
    // Row numbers and scores whole; the name and the three texts share what
    // the pictures leave.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(MSFlexGrid2, {{ColNumber, Kind::Value},
                                             {ColScore, Kind::Value},
                                             {ColName, Kind::Name},
                                             {ColErrors, Kind::Name},
                                             {ColReasons, Kind::Name},
                                             {ColRemedy, Kind::Name}});
    ElementGrid::setCurrent(MSFlexGrid2, 1, ColSymbol);
}

QString PerformedPage::dateText() const {
    return PerformedElements::dateText(DTPicker5->date());
}

void PerformedPage::DTPicker5_Change() {
    FillDiaryEL();
}

void PerformedPage::FillDiaryEL() {
    if (Text26->isVisible()) {
        // A refill takes the rows from under an open edit: it is dropped.
        CellEditCancelled = true;
        Text26->hide();
        CellEditCancelled = false;
    }
    std::int16_t& maxRow = m_ctx.state.MaxRow2;
    // The old MaxRow2 tells how far the grid was filled, so it is reset only after the clearing.
    // It stays 0 when there is no athlete or key, and deleting and saving then do nothing.
    ElementGrid::clearRows(MSFlexGrid2, 1, maxRow + 1, kColumns);
    maxRow = 0;
    m_rows.clear();
    const auto athlete = m_ctx.athlete();
    if (!athlete)
        return;
    const auto key = athlete->key(m_ctx.database);
    if (!key)
        return;
    m_ctx.state.GirlKey = *key;
    m_rows = PerformedElements(m_ctx.database).rows(*key, dateText());
    ElementGrid::setRows(MSFlexGrid2, static_cast<int>(m_rows.size()), kRows, 1800);
    std::vector<ElementGrid::Stored> stored;
    // Each row adds two entries, symbol then picture, so grid row r finds them at 2(r - 1) and 2(r
    // - 1) + 1: row 3 uses entries 4 and 5.
    for (const PerformedElements::Row& row : m_rows) {
        stored.push_back({row.symbol, ImageFit::box(0)});
        stored.push_back({row.picture, ImageFit::box(1)});
    }
    const std::vector<QPixmap> pictures = ElementGrid::pixmaps(stored);
    int r = 1;
    for (const PerformedElements::Row& row : m_rows) {
        ElementGrid::setPicture(MSFlexGrid2, r, ColSymbol, pictures[size_t(r - 1) * 2]);
        ElementGrid::setText(MSFlexGrid2, r, ColScore, row.score);
        ElementGrid::setText(MSFlexGrid2, r, ColName, row.name);
        ElementGrid::setText(MSFlexGrid2, r, ColErrors, row.errors);
        ElementGrid::setText(MSFlexGrid2, r, ColReasons, row.reasons);
        ElementGrid::setText(MSFlexGrid2, r, ColRemedy, row.remedy);
        ElementGrid::setPicture(MSFlexGrid2, r, ColPicture, pictures[size_t(r - 1) * 2 + 1]);
        ElementGrid::setText(MSFlexGrid2, r, ColId, QString::number(row.id));
        ElementGrid::setText(MSFlexGrid2, r, ColCode, QString::number(row.code));
        ++r;
    }
    // r now stands one past the last row: 1 for no elements, 4 for three. MaxRow2 is 16 bits wide,
    // so a larger count is held at 32767 instead of wrapping to a negative number.
    maxRow = static_cast<std::int16_t>(std::min(r, 32767));
    ElementGrid::setCurrent(MSFlexGrid2, 1, ColSymbol);
}

// Deletes the entry in the current grid row once the user has agreed. The ID text in the grid
// names the stored row; a blank row has no ID and ends the call, as does MaxRow2 below 2, which
// means that no row is filled.
void PerformedPage::DelElement2() {
    if (m_ctx.state.MaxRow2 < 2)
        return;
    const int row = ElementGrid::row(MSFlexGrid2);
    const QString id = ElementGrid::text(MSFlexGrid2, row, ColId);
    if (row < 1 || id.isEmpty())
        return;
    const auto athlete = m_ctx.athlete();
    if (!athlete)
        return;
    const QString question = QStringLiteral("Удалить из набора элемент \"") +
                             ElementGrid::text(MSFlexGrid2, row, ColName) + QStringLiteral("\" для ") +
                             athlete->name + u'?';
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    PerformedElements(m_ctx.database).remove(id.toLongLong());
    FillDiaryEL();
}

// The name marks a row as used; blank rows below the last element must not be edited, as they have
// no stored row behind them.
bool PerformedPage::freeRow(int row) const {
    return row < 1 || ElementGrid::text(MSFlexGrid2, row, ColName).isEmpty();
}

void PerformedPage::openEditor(int row, int column) {
    const QRect cell = MSFlexGrid2->visualItemRect(ElementGrid::item(MSFlexGrid2, row, column));
    Text26->setGeometry(cell.x(), cell.y(), cell.width(), std::max(1, cell.height() - ElementGrid::px(30)));
    Text26->setPlainText(ElementGrid::text(MSFlexGrid2, row, column));
    Text26->show();
    Text26->raise();
    Text26->setFocus(Qt::OtherFocusReason);
    // These two members, not the grid's current cell, say where the text goes when the edit ends,
    // since a click elsewhere may have moved the current cell by then.
    CellEditCol = column;
    CellEditRow = row;
}

void PerformedPage::MSFlexGrid2_DblClick() {
    const int column = ElementGrid::column(MSFlexGrid2);
    const int row = ElementGrid::row(MSFlexGrid2);
    if (!editable(column) || freeRow(row))
        return;
    openEditor(row, column);
}

void PerformedPage::MSFlexGrid2_KeyUp(int key) {
    const int row = ElementGrid::row(MSFlexGrid2);
    if (freeRow(row))
        return;
    const int column = ElementGrid::column(MSFlexGrid2);
    if (editable(column)) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openEditor(row, column);
        } else if (key == Qt::Key_Delete) {
            // Delete uses the path of a finished edit: the editor, emptied without being shown, is
            // saved as the text of this cell.
            CellEditCol = column;
            CellEditRow = row;
            Text26->clear();
            Text26_LostFocus();
        }
    } else if (column == ColSymbol && key == Qt::Key_Delete) {
        DelElement2();
        // After a deletion the refill has gone to row 1; after a No the row is unchanged. max()
        // covers a grid without a current row.
        ElementGrid::setCurrent(MSFlexGrid2, std::max(1, ElementGrid::row(MSFlexGrid2)), ColSymbol);
    }
}

void PerformedPage::MSFlexGrid2_MouseUp(Qt::MouseButton button, const QPoint& at) {
    if (button != Qt::RightButton)
        return;
    // Both the function and the pointer it returns may be empty; without a menu host the right
    // click opens nothing.
    if (frmMenuPic* menus = m_ctx.menus ? m_ctx.menus() : nullptr)
        menus->PopupMenu(QStringLiteral("mnuPopup7"), MSFlexGrid2->viewport()->mapToGlobal(at));
}

void PerformedPage::Text26_KeyPress(int key) {
    if (key != Qt::Key_Escape)
        return;
    // The mark is set before hide(), because hiding can take the focus away, and
    // Text26_LostFocus() would then save the text that Escape is meant to drop.
    CellEditCancelled = true;
    Text26->hide();
    // Hiding took the focus away and the lost-focus step used the mark; it
    // never outlives this edit.
    CellEditCancelled = false;
    MSFlexGrid2->setFocus();
}

// Ends an edit and keeps its text, unless the edit was cancelled. The text goes to the grid first,
// because SaveDiaryEL() reads it from there. byMouse says that a click ended the edit.
void PerformedPage::Text26_LostFocus(bool byMouse) {
    if (CellEditCancelled) {
        CellEditCancelled = false;
        return;
    }
    if (CellEditRow < 1)
        return;
    ElementGrid::setText(MSFlexGrid2, CellEditRow, CellEditCol, Text26->toPlainText());
    SaveDiaryEL();
    // Hiding an editor that still has the focus would end the edit a second time.
    CellEditCancelled = true;
    Text26->hide();
    CellEditCancelled = false;
    if (byMouse) {
        // SaveDiaryEL() may have moved the current cell to the edited row, so the cell under the
        // pointer is made current again. A result below row 1 is left alone.
        const auto [row, column] =
            ElementGrid::cellAt(MSFlexGrid2, MSFlexGrid2->viewport()->mapFromGlobal(QCursor::pos()));
        if (row >= 1)
            ElementGrid::setCurrent(MSFlexGrid2, row, column);
    }
}

void PerformedPage::SaveDiaryEL() {
    if (!m_ctx.athlete() || m_ctx.state.MaxRow2 <= 1)
        return;
    // The row being edited, wherever the grid's current cell stands now.
    const QString id = ElementGrid::text(MSFlexGrid2, CellEditRow, ColId);
    // editable() also keeps the cast below within Errors, Reasons and Remedy, the values setText()
    // has a column for.
    if (id.isEmpty() || !editable(CellEditCol))
        return;
    ElementGrid::setCurrent(MSFlexGrid2, CellEditRow, ElementGrid::column(MSFlexGrid2));
    PerformedElements(m_ctx.database)
        .setText(id.toLongLong(), static_cast<PerformedElements::Field>(CellEditCol),
                 ElementGrid::text(MSFlexGrid2, CellEditRow, CellEditCol));
}

bool PerformedPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text26) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The key is consumed here, so Escape does not travel on to the text box or its
            // parents.
            Text26_KeyPress(Qt::Key_Escape);
            return true;
        }
        if (event->type() == QEvent::FocusOut && Text26->isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window, or the editor's own menu, leaves the edit open.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Text26_LostFocus(reason == Qt::MouseFocusReason);
        }
        return false;
    }
    if (watched == MSFlexGrid2) {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A held key can send auto-repeat releases; only the real release counts, so one press
            // gives one edit or one question.
            if (!key->isAutoRepeat())
                MSFlexGrid2_KeyUp(key->key());
        }
        return false;
    }
    if (watched == MSFlexGrid2->viewport()) {
        // The right button opens the popup without moving the current cell.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            MSFlexGrid2_MouseUp(mouse->button(), mouse->position().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace elements
