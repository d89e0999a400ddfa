#pragma once

#include "core/SavedOrderRow.h"
#include "orders/documents/OrderKindTemplate.h"
#include "orders/editor/SavedOrderHeader.h"

#include <vector>

namespace orders {

// One order as its Word document reads it: the header (number, date, kind,
// document kind, subject, basis, signatory, letterhead flag), the template
// of its kind, and its list rows in order (paragraph rows, each followed by
// its athlete rows). The values are plain: the editor fills them from what
// it shows, saved or not, and the loader from a saved order.
struct OrderValues {
    SavedOrderHeader header;
    OrderKindTemplate kindTemplate; // the ORDER_SET row of header.kind
    std::vector<core::SavedOrderRow> rows;
};

} // namespace orders
