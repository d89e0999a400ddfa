/*
 * Puts the editor's order list on screen and turns the user's actions on it into changes of the
 * window's m_list. The actions that change it follow one path: leave early if the order is locked
 * or there is nothing to act on, ask or warn through the prompt, change m_list, then rebuild the
 * view with show and refresh the athlete count. Row numbers are positions shared by m_list and
 * ListView2, so the view has to be rebuilt after a change before a row number is used again. A
 * left click runs the other way, from the chosen row back into the parameter lists.
 */
#include "orders/editor/OrderRowsPane.h"

#include "core/frmMenuPic.h"
#include "orders/editor/EditorAthleteList.h"
#include "orders/editor/OrderRows.h"
#include "orders/editor/ParameterLists.h"
#include "orders/editor/frmPrintOrder.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

namespace orders {

OrderRowsPane::OrderRowsPane(frmPrintOrder& window) : QObject(&window), w(window) {}

// Call it once: a second call would connect the click again and run itemClick twice.
void OrderRowsPane::wire() {
    connect(w.ListView2, &QTreeWidget::itemClicked, this, [this] { w.guarded([this] { itemClick(); }); });
    // Mouse events of an item view arrive at its viewport, so a filter on the tree itself would
    // not see the release.
    w.ListView2->viewport()->installEventFilter(this);
}

bool OrderRowsPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w.ListView2->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The popup waits for the next turn of the event loop, after the view has handled the
        // release. Lock and list are therefore tested when the menu opens, not when the button
        // went up.
        QTimer::singleShot(0, this, [this] {
            if (!w.OrderLocked() && !w.m_list.empty() && w.m_ctx.menus)
                w.m_ctx.menus->PopupMenu(QStringLiteral("mnuPopup10"));
        });
    }
    return QObject::eventFilter(watched, event);
}

int OrderRowsPane::selectedRow() const {
    const QTreeWidgetItem* item = w.ListView2->currentItem();
    // An item can be current without being selected, so both are asked; -1 means no row.
    if (!item || !item->isSelected())
        return -1;
    return w.ListView2->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

void OrderRowsPane::select(int row) {
    if (QTreeWidgetItem* item = w.ListView2->topLevelItem(row)) {
        w.ListView2->setCurrentItem(item);
        // Into view by the number column, which stands first, so that the
        // list never slides sideways past it.
        w.ListView2->scrollTo(w.ListView2->model()->index(row, 1));
    }
}

void OrderRowsPane::show() {
    QTreeWidget* view = w.ListView2;
    const int selected = selectedRow();
    const QSignalBlocker quiet(view);
    view->setUpdatesEnabled(false);
    view->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(w.m_list.size());
    QFont bold = view->font();
    bold.setBold(true);
    for (const core::SavedOrderRow& r : w.m_list.rows()) {
        QStringList texts{r.text};
        // The row text takes tree column 0, so entry i of r.columns lands in tree column i + 1.
        for (const QString& c : r.columns)
            texts << c;
        auto* item = new QTreeWidgetItem(texts);
        if (r.isParagraph())
            for (int c = 0; c < PrintOrderControls::kOrderColumns; ++c)
                item->setFont(c, bold);
        items << item;
    }
    view->addTopLevelItems(items);
    view->setUpdatesEnabled(true);
    // The old items are gone, so the selection returns by position. With row 4 selected and four
    // rows left, nothing is selected.
    if (selected >= 0 && selected < view->topLevelItemCount())
        view->setCurrentItem(view->topLevelItem(selected));
}

void OrderRowsPane::add() {
    if (w.OrderLocked() || w.ListView1->topLevelItemCount() == 0)
        return;
    EditorAthleteList& athletes = *w.m_athletes;
    std::vector<QTreeWidgetItem*> taken;
    for (QTreeWidgetItem* item : athletes.tickSelected()) {
        const OrderRows::Athlete a = EditorAthleteList::athleteOf(item);
        if (w.m_list.holds(a.key)) {
            ui::prompt().msgBox(OrderList::duplicateMessage(a.name), ui::Buttons::Ok, ui::Icon::Warning);
            athletes.untick(item);
            continue;
        }
        taken.push_back(item);
    }
    // Read once, so that the paragraph and its athletes carry the same parameters.
    const OrderRows::Settings settings = w.m_params->settings();
    OrderList::Rows rows;
    for (QTreeWidgetItem* item : taken) {
        rows.push_back(OrderRows::athlete(EditorAthleteList::athleteOf(item), settings));
        athletes.untick(item);
    }
    const int receiving = w.m_list.add(OrderRows::paragraph(settings), rows);
    show();
    // Selects the last row of the receiving paragraph: an end of 4 selects row 3. With no athlete
    // taken, the row that add returned is selected instead.
    select(rows.empty() ? receiving : w.m_list.paragraphEnd(receiving) - 1);
    w.Label4->setText(QStringLiteral("0"));
    w.setAthleteCount(w.m_list.athleteCount());
    w.MarkExists();
}

void OrderRowsPane::remove() {
    if (w.OrderLocked() || w.m_list.empty())
        return;
    const int row = selectedRow();
    // The cases that change nothing return from inside the switch, so the redraw and MarkExists
    // below follow a real removal.
    switch (w.m_list.removalOf(row)) {
    case OrderList::Removal::None:
        return;
    case OrderList::Removal::OnlyAthlete:
        ui::prompt().msgBox(OrderList::onlyAthleteMessage(), ui::Buttons::Ok, ui::Icon::Information);
        return;
    case OrderList::Removal::Paragraph:
        if (ui::prompt().msgBox(OrderList::removeParagraphQuestion(w.m_list.at(row).text), ui::Buttons::YesNo,
                                ui::Icon::Question) != ui::Answer::Yes)
            return;
        w.m_list.removeParagraph(row);
        break;
    case OrderList::Removal::Athlete:
        w.m_list.removeAthlete(row);
        break;
    }
    show();
    w.setAthleteCount(w.m_list.athleteCount());
    w.MarkExists();
}

void OrderRowsPane::clear() {
    if (w.OrderLocked() || w.m_list.empty())
        return;
    if (ui::prompt().msgBox(OrderList::clearQuestion(), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    w.m_list.clear();
    show();
    w.setAthleteCount(0);
    w.MarkExists();
}

void OrderRowsPane::unmark() {
    if (!w.OrderLocked())
        w.m_athletes->unmarkAll();
}

void OrderRowsPane::itemClick() {
    if (w.m_list.empty())
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    // A click on an athlete's row restores the parameters of the paragraph it stands under, but
    // the base comes from the clicked row itself.
    if (const auto paragraph = w.m_list.paragraphOf(row))
        w.m_params->restore(w.m_list.at(*paragraph), w.m_list.baseOf(row));
    else
        w.m_params->SplitText();
}

} // namespace orders
