#pragma once

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/frmMenuPic.h"
#include "diary/elements/ElementsPanel.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QColor>
#include <QStringList>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace elements_test {

// The main window as the element windows see it: the refreshes they ask for;
// FillCombo7 refills the panel's table list as the main window does.
class RecordingHooks : public MainHooks {
public:
    void FillCombo7() override {
        calls << QStringLiteral("FillCombo7");
        if (panel)
            panel->FillCombo7();
    }
    QStringList calls;
    ElementsPanel* panel = nullptr;
};

// A fresh data file with two sections ("1" Гимнастика and a second one), the
// shared state of section "1", the element panel of the main window wired to
// an athlete list of its own, and helpers that store tables, elements,
// athletes and their element rows.
class ElementsFixture : public ::testing::Test {
protected:
    ElementsFixture();
    ~ElementsFixture() override;

    struct StoredTable {
        std::int64_t id = 0;
        std::int64_t number = 0;
    };
    // A table shown in the sections of `sections` ("#1#"; a null value: none).
    StoredTable table(const QString& name, const db::Value& sections = QStringLiteral("#1#"),
                      const db::Value& description = {});
    std::int64_t element(std::int64_t tableNumber, const QString& name, const QString& score = {},
                         const QByteArray& symbol = {}, const QByteArray& picture = {});
    // An athlete of section "1"; its key is its ID as text unless given.
    QString athlete(const QString& name, const QString& key = {});
    std::int64_t setRow(std::int64_t elementId, const QString& girlKey, std::int64_t tableNumber, int kind);
    std::int64_t performedRow(std::int64_t elementId, const QString& girlKey, const QString& date,
                              const db::Value& errors = {});
    // The athlete selected in the list (by ID text); none: the list is empty.
    void select(const QString& name);

    // A bitmap of w x h pixels as the data file keeps pictures.
    static QByteArray bitmap(int w, int h, const QColor& colour = Qt::red);

    long long count(const QString& sql, const std::vector<db::Value>& params = {});
    db::Value value(const QString& sql, const std::vector<db::Value>& params = {});
    QStringList column(const QString& sql, const std::vector<db::Value>& params = {});
    void answer(ui::Answer a);
    void answerText(const QString& text);

    // Shows one of the element pages in the diary's page set.
    void showPage(QWidget* page);

    testenv::TestEnv env;
    db::Database database;
    MainState state;
    RecordingHooks hooks;
    std::unique_ptr<frmMenuPic> menus;
    std::unique_ptr<ElementsPanel> panel;
    std::unique_ptr<QTabWidget> diary; // holds the panel's pages, as the diary does
    std::optional<elements::ShownAthlete> shown;
    QString section2;
};

} // namespace elements_test
