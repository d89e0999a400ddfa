#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace orders {

// What the register of saved orders reaches outside itself: the order editor
// and the order's Word document (OrderWindows gives the register its calls).
// Each is shown or made over the register `over`.
class RegisterCalls {
public:
    virtual ~RegisterCalls() = default;

    // The order editor on the saved order SavedKey (NewOrder is False), shown
    // modally; returns when the editor has closed.
    virtual void openSavedOrder(QWidget* over) = 0;
    // The order editor on a new, empty order, shown modally; returns when it
    // has closed (an order saved there has left its key in SavedKey).
    virtual void openNewOrder(QWidget* over) = 0;
    // The Word document of the selected order, or one combined document of
    // the ticked orders (keys in list order) when two or more are ticked.
    // The question has been asked; the document checks and reports itself.
    virtual void makeOrder(const QString& selectedKey, const QStringList& tickedKeys, QWidget* over) = 0;
};

} // namespace orders
