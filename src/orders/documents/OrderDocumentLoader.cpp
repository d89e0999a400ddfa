/*
 * Fetches the parts of an order document through SavedOrders and OrderKinds, and turns an absent
 * header or template into an exception, so callers need not test for one.
 */
#include "orders/documents/OrderDocumentLoader.h"

#include "core/JobError.h"
#include "orders/documents/OrderKinds.h"
#include "orders/editor/SavedOrders.h"

namespace orders {
namespace {

constexpr int kNoRecord = 3021;

} // namespace

SavedOrderHeader OrderDocumentLoader::savedHeader(const QString& key) const {
    const auto header = SavedOrders(m_db).header(key);
    if (!header)
        throw core::JobError(kNoRecord, QStringLiteral("Сохраненный приказ не найден."));
    return *header;
}

// The header comes first because its kind selects the template; a failure in either throws before
// the rows are read.
OrderValues OrderDocumentLoader::savedOrder(const QString& key) const {
    OrderValues order;
    order.header = savedHeader(key);
    order.kindTemplate = kindTemplate(order.header.kind);
    order.rows = SavedOrders(m_db).rows(key);
    return order;
}

OrderKindTemplate OrderDocumentLoader::kindTemplate(int kind) const {
    const auto t = OrderKinds(m_db).templateOf(kind);
    if (!t)
        throw core::JobError(kNoRecord,
                             QStringLiteral("Тип приказа %1 не найден в настройках приказов.").arg(kind));
    return *t;
}

QByteArray OrderDocumentLoader::clubHeader() const {
    // With several club rows the lowest ID counts.
    return m_db.scalar(QStringLiteral("SELECT CLUB_HEADER FROM CLUB ORDER BY ID LIMIT 1")).toBlob();
}

} // namespace orders
