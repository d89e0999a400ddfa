#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orders {

// The rules of a document that combines several saved orders of one number
// and one date: the check of the ticked orders, the subject made of their
// kinds, the heading of each order's section and the fixed basis.
class CombinedOrders {
public:
    // A ticked order as the register lists it.
    struct Ticked {
        QString number; // ORDER_SAVEDH_NUMB ("б/н" when it has none)
        QString date;   // the date as the register shows it
        int kind = 0;   // ORDER_SAVEDH_IND
    };

    // The warning when the ticked orders differ in number or date (each is
    // compared with the last, number first), or nothing.
    static std::optional<QString> mismatch(const std::vector<Ticked>& ticked);

    // The heading of an order's section: "Зачислить в школу:" ... for the
    // base kinds, empty for the user's own kinds.
    static QString heading(int kind);
    // "О зачислении  в школу, присвоении разрядов": one phrase per heading,
    // in the order of the ticked orders; "Об " before a phrase that begins
    // with "о", and "О " alone when no order brings a phrase.
    static QString subject(const std::vector<int>& kinds);

    // The basis of every combined document.
    static QString basis();
};

} // namespace orders
