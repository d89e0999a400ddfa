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
    db::Transaction tx(database);
    database.exec(QStringLiteral("DELETE FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_PARENT = ?"), {key});
    database.exec(QStringLiteral("DELETE FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?"), {key});
    tx.commit();
}

bool RegisterActions::storeLetterhead(const db::Database& database, const QString& key, bool letterhead) {
    database.exec(
        QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_BLANK = ? WHERE ORDER_SAVEDH_KEY = ?"),
        {letterhead, key});
    return database
        .scalar(QStringLiteral("SELECT ORDER_SAVEDH_BLANK FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?"),
                {key})
        .toBool();
}

} // namespace orders
