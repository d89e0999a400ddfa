#pragma once

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "core/DataFile.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QSignalBlocker>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// The main window with the operations of the subsystems it forwards to
// recorded: what the start-up, the switch and the commands reached.
class RecordingMain : public frmMain {
public:
    QStringList calls;
    void SaveCard() override {
        calls << QStringLiteral("SaveCard");
        state().CardChanged = false; // what storing the card does
    }
    void FillList() override {
        calls << QStringLiteral("FillList");
        frmMain::FillList();
    }
    void SaveDiaryPending() override { calls << QStringLiteral("SaveDiaryPending"); }
    void FormatFlexGrid5() override {
        calls << (state().ComboLock ? QStringLiteral("FormatFlexGrid5 (locked)")
                                    : QStringLiteral("FormatFlexGrid5"));
        frmMain::FormatFlexGrid5();
    }
};

// The windows and reports of other subsystems, recorded by name.
class RecordingCalls : public SubsystemCalls {
public:
    QStringList opened;
    std::function<void()> onUnload;
    void openLoadList() override { opened << "frmLoadList"; }
    void openOpenOrder() override { opened << "frmOpenOrder"; }
    void openSetOrder() override { opened << "frmSetOrder"; }
    void openPaymentsAll() override { opened << "frmPaymentsAll"; }
    void openClub() override { opened << "frmClub"; }
    void openSections() override { opened << "frmSections"; }
    void openSetGrade() override { opened << "frmSetGrade"; }
    QString openSetCoach() override {
        opened << "frmSetCoach";
        return {};
    }
    QString openSetBase() override {
        opened << "frmSetBase";
        return {};
    }
    QString openSetGroup() override {
        opened << "frmSetGroup";
        return {};
    }
    void openSetVid() override { opened << "frmSetVid"; }
    void openSetType() override { opened << "frmSetType"; }
    void openSetLevel() override { opened << "frmSetLevel"; }
    void openSetSymbols() override { opened << "frmSetSymbols"; }
    void openSymboles() override { opened << "frmSymboles"; }
    void openCheckUpdates() override { opened << "frmCheckUpdates"; }
    void openMailSingle() override { opened << "frmMailSingle"; }
    void openMailSet() override { opened << "frmMailSet"; }
    void openUnload() override {
        opened << "frmUnload";
        if (onUnload)
            onUnload();
    }
    void WordCard() override { opened << "WordCard"; }
    void ToExcelMain() override { opened << "ToExcelMain"; }
    void ToExcelComp() override { opened << "ToExcelComp"; }
    void ToExcelOrder() override { opened << "ToExcelOrder"; }
    void ToExcelPayment() override { opened << "ToExcelPayment"; }
};

class MainWindowFixture : public ::testing::Test {
protected:
    // A data file as a new installation has it: the club, one section.
    db::Database& data() {
        if (!m_data.isOpen())
            m_data = core::openDataFile(env.dataFile());
        return m_data;
    }
    void addSection(const QString& name, const QString& sklon) {
        const auto id = data().insert("SECTIONS", {"SECTION_NAME", "SECTION_SKLON"}, {name, sklon});
        data().exec("UPDATE SECTIONS SET SECTION_KEY = ? WHERE SECTION_ID = ?", {QString::number(id), id});
    }
    // Starts the main window over the data file as it stands.
    RecordingMain& start(const QStringList& arguments = {QStringLiteral("velkora")}) {
        data();
        window = std::make_unique<RecordingMain>();
        auto recorded = std::make_unique<RecordingCalls>();
        calls = recorded.get();
        window->setCalls(std::move(recorded));
        EXPECT_TRUE(window->Form_Load(arguments));
        return *window;
    }
    // An athlete in the list, as the register will put it there.
    // A row in the list as a refill leaves it: selected, without the user's
    // reactions to a selection.
    void listAthlete(const QString& name, const QString& id) {
        const QSignalBlocker quiet(window->athletes().ListView1);
        auto* item = new QTreeWidgetItem(window->athletes().ListView1, {name, id, QStringLiteral("1")});
        window->athletes().ListView1->setCurrentItem(item);
    }
    QAction* action(const QString& name) { return window->findChild<QAction*>(name); }
    // Queues an answer; out of line, which keeps one of GCC's uninitialised-
    // value guesses about std::variant out of the build.
    void answer(ui::Answer a);

    testenv::TestEnv env;
    std::unique_ptr<RecordingMain> window;
    RecordingCalls* calls = nullptr;

private:
    db::Database m_data;
};
