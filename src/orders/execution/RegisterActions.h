#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace orders {

// What the register itself asks and stores around its commands.
class RegisterActions {
public:
    static QString executedRefusal();
    // "Удалить приказ "<name>"?"
    static QString deleteQuestion(const QString& name);
    static QString wordQuestion();

    // Deletes the saved order and its rows in one transaction (rows left
    // behind would keep refusing the deletion of their athletes, groups and
    // coaches).
    static void remove(const db::Database& database, const QString& key);
};

} // namespace orders
