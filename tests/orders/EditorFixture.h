#pragma once

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "orders/editor/frmPrintOrder.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace orders_test {

using Fields = std::vector<std::pair<QString, db::Value>>;

// The main window's side of the editor: what it asked to refresh.
class RecordingHooks : public MainHooks {
public:
    QStringList calls;
    void FormatFlexGrid5() override { calls << QStringLiteral("FormatFlexGrid5"); }
    void FillList() override { calls << QStringLiteral("FillList"); }
    void FillCard() override { calls << QStringLiteral("FillCard"); }
};

// A section with its books and athletes, and the editor over it:
// groups "Младшая" (coach Орлова, base "Зал А") and "Старшая" (coach Петров,
// no base), coaches "Орлова Ольга Ивановна" and "Петров Павел Сергеевич",
// bases "Зал А" and "Зал Б", four athletes (one not active). Today is
// 02.09.2024.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture();

    std::int64_t addRow(const QString& table, const Fields& fields) const;
    std::int64_t addGroup(const QString& name, Fields more = {}) const;
    std::int64_t addCoach(const QString& name, Fields more = {}) const;
    std::int64_t addAthlete(const QString& name, const QString& key, Fields more = {}) const;
    int count(const QString& table, const QString& where = QStringLiteral("1"),
              const std::vector<db::Value>& params = {}) const;

    // Builds and loads the editor; false when it closed itself.
    bool open();
    orders::frmPrintOrder& editor() { return *window; }
    // Puts athletes into the order by ticking their rows and pressing ">>".
    void add(const QStringList& names);
    // Rows of the order list on screen: "col1|text".
    QStringList shownRows() const;
    void selectOrderRow(int row);
    // The entry of a list that reads `text`.
    static void choose(QComboBox* list, const QString& text);

    testenv::TestEnv env;
    db::Database database;
    MainState state;
    RecordingHooks hooks;
    std::unique_ptr<orders::frmPrintOrder> window;
    std::int64_t youngId = 0, olderId = 0, orlovaId = 0, petrovId = 0;
};

} // namespace orders_test
