#pragma once

#include <QString>

namespace payments {

// The list the payment dialog was opened from (the month table, or the
// athlete card's payments list): the dialog shows its selected row, walks
// through it moving its selection, and has the row rewritten after a save.
class PaymentCaller {
public:
    // The texts of one row as the dialog shows them; amounts in the form of
    // AmountText or as the list writes them.
    struct Row {
        QString name, group, coach, base;
        QString enrolled, expelled, debt;
        QString date, paid, charged, note;
        QString month, year;
        QString payKey;  // empty: the row has no PAYMENTS row yet
        QString girlKey; // empty where the list does not hold it
    };
    // What a save stored.
    struct Saved {
        QString payKey;
        QString girlKey;
        QString date;
        qint64 paid = 0; // kopecks
        qint64 charged = 0;
        QString note;
        QString debt; // the athlete's balance up to the row's month, after the save
        bool added = false;
    };

    virtual ~PaymentCaller() = default;

    // frmMain.CallPayFrom of this list: "frmPaymentsAll" or "frmMain".
    virtual QString callName() const = 0;
    virtual int count() const = 0;
    virtual int current() const = 0; // -1 when nothing is selected
    // Selects the row and brings it into view.
    virtual void select(int index) = 0;
    virtual Row row(int index) const = 0;
    // Rewrites the selected row (and whatever the list shows beside it).
    virtual void saved(const Saved& saved) = 0;
    // The date a row without one, or a new one, starts with.
    virtual QString defaultDate() const { return {}; }
};

} // namespace payments
