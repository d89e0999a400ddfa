#pragma once

#include "orders/editor/SavedOrderRow.h"

#include <QDate>
#include <QString>

#include <vector>

class QWidget;

namespace orders {

// What the order's Word document is made of: the editor's header fields and
// its order list as they stand at that moment, saved or not.
struct OrderDocumentInput {
    int kind = 0;                    // the OrderKind chosen in the kind list
    int documentKind = 0;            // 0 "Приказ", 1 "Распоряжение"
    QString number;                  // the number box as typed
    QDate date;                      // the order date
    QString subject;                 // "Приказ о:"
    QString basis;                   // "Основание:"
    QString signPosition;            // "Должность:"
    QString signName;                // "Имя:"
    bool letterhead = false;         // "Использовать бланк"
    int athleteCount = 0;            // "Всего в приказ:"
    std::vector<SavedOrderRow> rows; // paragraph and athlete rows in list order
};

// The editor's Word command ("Сформировать приказ в Word"). The order
// documents install their own; until then the command does nothing. The
// document asks its own question and reports its own failures; `editor` is
// the editor's window, which the job may hide and show again.
class OrderDocumentHook {
public:
    virtual ~OrderDocumentHook() = default;
    virtual void MakeOrder(const OrderDocumentInput& order, QWidget* editor) {
        (void)order;
        (void)editor;
    }
};

} // namespace orders
