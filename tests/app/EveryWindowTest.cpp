#include "FilledMainWindow.h"
#include "OpenedWindows.h"

#include "athletes/AthleteListPanel.h"
#include "athletes/frmFilterNew.h"
#include "attendance/AttendancePanel.h"
#include "comm/frmCheckUpdates.h"
#include "core/frmWait.h"
#include "diary/DiaryPanel.h"
#include "diary/frmAddWorkout.h"
#include "diary/frmHWtable.h"
#include "support/CutTexts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// Every window of the program opened as its command opens it, on a
// 1280 x 800 screen, over a data file full of long Russian names and full
// dates: no window is larger than the screen leaves, none is partly off it,
// and no caption, label, header, date or number is cut. A name that ends
// with "…" and shows whole in its tooltip is not a fault.
class EveryWindowTest : public FilledMainWindow {
protected:
    // Opens a window with `open`, checks it, and runs `inside` while it is up.
    void check(const char* name, const std::function<void()>& open,
               const std::function<void(QWidget&)>& inside = {}) {
        SCOPED_TRACE(name);
        const bool seen = opened::whileShown(open, [&](QWidget& shown) {
            EXPECT_EQ(opened::faults(shown), QStringList{}) << name;
            if (const QString folder = qEnvironmentVariable("VELKORA_WINDOW_PICTURES"); !folder.isEmpty())
                shown.grab().save(QDir(folder).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
            if (inside)
                inside(shown);
        });
        EXPECT_TRUE(seen) << name << " did not open";
    }
};

TEST_F(EveryWindowTest, OpenWholeAndOnTheScreen) {
    RecordingMain& w = startFilled();
    MainState& state = w.state();
    const auto menu = [&w](const char* item) { return [&w, item] { trigger(w, item); }; };

    check("frmAddGirl", menu("mnuAddGirl1"));
    check("frmLoadList", menu("mnuLoadList"));
    check("frmFilterNew", [&] {
        athletes::FilterMemory memory;
        athletes::frmFilterNew filter(w.database(), state, memory, &w);
        filter.exec();
    });
    check("frmView", menu("mnuSetView"));
    check("frmAbout", menu("mnuAboute"));
    check("frmClub", menu("mnuClub"), [&](QWidget& club) {
        check("frmClubHeader", [&] { club.findChild<QToolButton*>(QStringLiteral("Command1(3)"))->click(); });
    });
    for (const char* book : {"mnuSections", "mnuSetGrades", "mnuSetCoach", "mnuBases", "mnuSetGroup",
                             "mnuSetVid", "mnuSetType", "mnuSetLevel", "mnuSymSet"})
        check(book, menu(book));

    check("frmPrintOrder (new order)", menu("mnuAddOrder1"));
    check("frmSetOrder", menu("mnuSetOrder"));
    check("frmOpenOrder", menu("mnuSavedOrders"),
          [&](QWidget& reg) { check("frmPrintOrder (saved order)", [&] { trigger(reg, "tlbOpen"); }); });

    check("frmEventsAll", menu("mnuEventsAll"), [&](QWidget& list) {
        check(
            "frmEventEdit", [&] { trigger(list, "tlbOpenEvent"); },
            [&](QWidget& editor) {
                auto* participants = editor.findChild<QTreeWidget*>(QStringLiteral("ListView2"));
                participants->setCurrentItem(participants->topLevelItem(0));
                check("frmEvent", [&] { trigger(editor, "tlbRes"); });
            });
        check("frmEventReq", [&] { trigger(list, "tlbEventReq"); });
        check("frmEventRep", [&] { trigger(list, "tlbEventRep"); });
    });
    check("frmEventEdit (new competition)", menu("mnuAddEvent1"));

    check("frmPaymentsAll", menu("mnuPaymentsAll"), [&](QWidget& table) {
        auto* rows = table.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        rows->setCurrentItem(rows->topLevelItem(0));
        check("frmPayment", [&] { trigger(table, "mnuAddPayment"); });
        check("frmPaymentsReg", [&] { trigger(table, "mnuExcelPer"); });
    });

    check("frmSymboles", menu("mnuElements"), [&](QWidget& catalogue) {
        check("frmEditSym",
              [&] { catalogue.findChild<QToolButton*>(QStringLiteral("Command1(4)"))->click(); });
    });
    check("frmAddWorkout", [&] { diary::frmAddWorkout::showModal(state, QStringLiteral("01.12.2025"), &w); });
    check("frmHWtable", [&] { diary::frmHWtable::showModal(&w.menuPic(), &w); });

    check("frmUnload", [&] { trigger(w, "tlbExcel"); });
    check("frmMailSingle (group mailing)", [&] {
        state.MailFrom = QStringLiteral("GroupMail");
        static_cast<frmMain&>(w).calls().openMailSingle();
    });
    check("frmMailSingle (one athlete)", [&] {
        state.MailFrom = QStringLiteral("SingleGirl");
        static_cast<frmMain&>(w).calls().openMailSingle();
    });
    check("frmMailSet", menu("mnuSetMail"));
    check("frmCheckUpdates", [&] {
        comm::frmCheckUpdates updates(&w);
        updates.exec();
    });
    check("frmWait", [&] {
        frmWait box(&w);
        box.setModal(true);
        box.exec();
    });
}

// The main window at each of its tabs and the diary at each of its pages:
// the window fits the screen, and the diary's own tables, the element pages'
// grids and every other text outside the panels below are whole.
TEST_F(EveryWindowTest, TheMainWindowAtEveryTabAndPage) {
    RecordingMain& w = startFilled();
    // The main window's own panels, which are being reworked on their own:
    // each joins the check by leaving this list once its texts are whole.
    const QList<const QWidget*> panelsStillToJoin = {};
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    for (int tab = 0; tab < w.SSTab1->count(); ++tab) {
        w.SSTab1->setCurrentIndex(tab);
        settle();
        QTabWidget* pages = w.diary().SSTab2;
        for (int page = 0; page < (tab == 4 ? pages->count() : 1); ++page) {
            pages->setCurrentIndex(page);
            settle();
            SCOPED_TRACE(
                QStringLiteral("%1 / %2").arg(w.SSTab1->tabText(tab), pages->tabText(page)).toStdString());
            EXPECT_EQ(opened::faults(w, panelsStillToJoin), QStringList{});
        }
    }
}

} // namespace
