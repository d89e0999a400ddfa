#pragma once

#include "athletes/CardContext.h"
#include "athletes/HistoryListView.h"

#include <QWidget>

class QComboBox;
class QMenu;

namespace athletes {

// The card's tab "Приказы": the executed orders of the selected athlete
// (ORDERS), filtered by the toolbar's order-kind list, opening the saved
// order behind a row and deleting a history row.
class OrdersTab : public QWidget {
    Q_OBJECT
public:
    enum Column {
        Number = 0,
        Date = 1,
        GroupTo = 2,
        Key = 3,
        Type = 4,
        SortKey = 5,
        GroupFrom = 6,
        CoachFrom = 7,
        CoachTo = 8,
        Grade = 9,
        FromDate = 10,
        SavedKey = 11,
        SavedInd = 12
    };

    explicit OrdersTab(CardContext context, QWidget* parent = nullptr);

    // Combo8's items: "Все приказы", then the order kinds by index.
    void FillCombo8();
    void FillOrders();
    void DelOrder();
    void mnuEditOrder_Click();

    HistoryListView* ListView3 = nullptr;
    // The toolbar box with "Тип приказа:" and Combo8; the main window puts it
    // on its toolbar and shows it only on this tab.
    QWidget* Picture3 = nullptr;
    QComboBox* Combo8 = nullptr;
    QMenu* mnuPopup2 = nullptr;
    QAction* mnuEditOrder = nullptr;
    QAction* mnuToExcelOrders = nullptr;

private:
    void showPopup(const QPoint& pos);
    CardContext m_ctx;
};

} // namespace athletes
