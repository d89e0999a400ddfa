#pragma once

#include <QObject>

namespace orders {

class frmPrintOrder;

// The order list of the editor on screen: the marked athletes put into the
// order under their paragraph, an athlete or a whole paragraph removed, the
// list cleared, the marks taken off, a paragraph's parameters restored when
// one of its rows is clicked, and the list's popup. The rows themselves are
// the window's OrderList; this pane shows them and asks the questions.
class OrderRowsPane : public QObject {
    Q_OBJECT
public:
    explicit OrderRowsPane(frmPrintOrder& window);

    void wire();
    // Shows the rows as they stand, paragraph rows in bold; the selection
    // stays at its position when there still is one.
    void show();
    int selectedRow() const;
    void select(int row);

    void add();
    void remove();
    void clear();
    void unmark();
    void itemClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmPrintOrder& w;
};

} // namespace orders
