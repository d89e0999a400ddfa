/*
 * Supplies the register's message texts and deletes a saved order together with its rows.
 */
#include "orders/execution/RegisterActions.h"

namespace orders {

QString RegisterActions::executedRefusal() {
    return QStringLiteral("Приказ проведен, удаление невозможно! Сначала отмените приказ.");
}

QString RegisterActions::deleteQuestion(const QString& name) {
    return QStringLiteral("Удалить приказ \"") + name + QStringLiteral("\"?");
}

QString RegisterActions::wordQuestion() {
    return QStringLiteral("Сформировать приказ в Word?");
}

void RegisterActions::remove(const db::Database& database, const QString& key) {
    // The rows go first, then the order's header. An exception from either delete leaves before
    // commit, so neither deletion is committed alone.
    db::Transaction tx(database);
    database.exec(QStringLiteral("DELETE FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_PARENT = ?"), {key});
    database.exec(QStringLiteral("DELETE FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?"), {key});
    tx.commit();
}

} // namespace orders
