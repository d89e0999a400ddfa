#pragma once

#include "orders/editor/AthleteListEditor.h"
#include "orders/editor/OrderRows.h"

#include <QObject>

#include <vector>

class QTreeWidgetItem;

namespace orders {

class OrderList;

// The order editor's list of the section's athletes: filling it (all or only
// the active ones), the count of marked athletes (ticked or selected),
// sorting by a column (the birth date by its day number), the search by the
// beginning of a name, the tick, the double click and the popup, and the
// colouring of the athletes already in the order. It reaches the editor only
// through AthleteListEditor.
class EditorAthleteList : public QObject {
    Q_OBJECT
public:
    EditorAthleteList(AthleteListEditor& editor, QObject* parent);

    void wire();
    void FillList();
    void Labels();
    void ColumnClick(int column);
    // The search box's key released (Text6_KeyUp).
    void searchKeyUp(int key);
    // The name column's header shows the direction the list starts in.
    void showStartDirection();
    // Unticks and unselects every athlete.
    void unmarkAll();
    // Ticks every selected athlete and returns the ticked ones top to bottom.
    std::vector<QTreeWidgetItem*> tickSelected();
    void untick(QTreeWidgetItem* item);
    static OrderRows::Athlete athleteOf(const QTreeWidgetItem* item);
    // The athletes already in the order are drawn in another colour.
    void colour(const OrderList& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void itemChanged(QTreeWidgetItem* item, int column);
    void doubleClicked();
    void mouseUp(Qt::MouseButton button);

    AthleteListEditor& w;
    const AthleteListEditor::Controls m_ui;
    bool m_quiet = false;
    bool m_sorted = false; // sorting switched on by a header click
    int m_sortColumn = 0;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace orders
