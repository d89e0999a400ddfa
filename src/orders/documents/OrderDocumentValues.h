#pragma once

#include "orders/documents/OrderValues.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace orders {

// Everything an order document is built from.
struct OrderDocumentValues {
    // Who asks for the document. The editor prints what its boxes show (the
    // number trimmed, the subject and basis when not blank); the register
    // prints the saved order as the register lists it ("б/н" is no number)
    // and sets its head with fewer blank lines.
    enum class Source { Editor, Register };
    Source source = Source::Editor;

    // The orders in document order: one order, or two or more orders of one
    // number and date combined into one document (register only).
    std::vector<OrderValues> orders;
    // The order whose header heads the document: the letterhead or the text
    // header, the title and the number line. The signature is that of the
    // last order.
    std::size_t head = 0;

    // The club's letterhead picture as stored (CLUB_HEADER); it is printed
    // when the head order asks for it and it holds more than 20 bytes.
    QByteArray clubHeader;

    bool combined() const { return orders.size() > 1; }
};

} // namespace orders
