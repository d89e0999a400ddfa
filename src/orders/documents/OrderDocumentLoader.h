#pragma once

#include "orders/documents/OrderKindTemplate.h"
#include "orders/documents/OrderValues.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>

namespace orders {

// Reads what an order document prints from the data file: a saved order
// with its rows and the template of its kind, the template of a kind, and
// the club's letterhead picture. What is missing is a core::JobError
// (3021, as a record that is not there), reported like the document's other
// failures.
class OrderDocumentLoader {
public:
    explicit OrderDocumentLoader(const db::Database& database) : m_db(database) {}

    OrderValues savedOrder(const QString& key) const;
    SavedOrderHeader savedHeader(const QString& key) const;
    OrderKindTemplate kindTemplate(int kind) const;
    // CLUB_HEADER of the club row; empty when there is none.
    QByteArray clubHeader() const;

private:
    const db::Database& m_db;
};

} // namespace orders
