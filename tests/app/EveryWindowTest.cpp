#include "FilledClub.h"
#include "FilledMainWindow.h"
#include "OpenedWindows.h"

#include "athletes/AthleteListPanel.h"
#include "athletes/PaymentsTab.h"
#include "athletes/frmFilterNew.h"
#include "attendance/AttendancePanel.h"
#include "comm/frmCheckUpdates.h"
#include "core/frmWait.h"
#include "diary/DiaryPanel.h"
#include "diary/frmAddWorkout.h"
#include "diary/frmHWtable.h"
#include "support/CutTexts.h"
#include "support/ShownNames.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
            look(shown, QString::fromUtf8(name));
            if (inside)
                inside(shown);
        });
        EXPECT_TRUE(seen) << name << " did not open";
    }
    // From now on, the windows show these names wherever they show one.
    void lookFor(const QStringList& names) { m_names = names; }
    void openEveryWindow(RecordingMain& w);
    void checkEveryTabAndPage(RecordingMain& w);
    // Checks a window that is up.
    void look(QWidget& shown, const QString& name, const QList<const QWidget*>& leftOut = {}) {
        EXPECT_EQ(opened::faults(shown, leftOut), QStringList{}) << name.toStdString();
        if (!m_names.isEmpty()) {
            EXPECT_EQ(testenv::cutNames(&shown, m_names, leftOut), QStringList{}) << name.toStdString();
        }
        if (const QString folder = qEnvironmentVariable("VELKORA_WINDOW_PICTURES"); !folder.isEmpty()) {
            const QString kind = m_names.isEmpty() ? QString() : QStringLiteral(" (long names)");
            shown.grab().save(QDir(folder).filePath(name + kind + QStringLiteral(".png")));
        }
    }

    QStringList m_names;
};

// Every window and dialog, by the command that opens it.
void EveryWindowTest::openEveryWindow(RecordingMain& w) {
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
        // The group, coach and base filters set: the month of those.
        for (int filter = 2; filter <= 4; ++filter)
            table.findChild<QComboBox*>(QStringLiteral("Combo1(%1)").arg(filter))->setCurrentIndex(1);
        QApplication::processEvents();
        look(table, QStringLiteral("frmPaymentsAll (filters set)"));
    });
    check("frmPayment (from the card)", [&] { w.athletes().paymentsTab()->mnuAddPayment_Click(); });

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
// grids and every other text are whole.
void EveryWindowTest::checkEveryTabAndPage(RecordingMain& w) {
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
            const QString name =
                QStringLiteral("frmMain %1 - %2").arg(w.SSTab1->tabText(tab), pages->tabText(page));
            SCOPED_TRACE(name.toStdString());
            look(w, name);
        }
    }
}

TEST_F(EveryWindowTest, OpenWholeAndOnTheScreen) {
    openEveryWindow(startFilled());
}

TEST_F(EveryWindowTest, TheMainWindowAtEveryTabAndPage) {
    checkEveryTabAndPage(startFilled());
}

// A school whose every name is 150 characters long, longer than any window
// has room for: every window's least size is within the screen, and every
// name shows from its first letter, ends with "…" where it is cut and shows
// whole as the tooltip there.
TEST_F(EveryWindowTest, NamesOf150CharactersInEveryWindow) {
    QStringList names;
    RecordingMain& w =
        startFilled([&names](const db::Database& d) { names = FilledClub::lengthenNames(d, 150); });
    lookFor(names);
    checkEveryTabAndPage(w);
    openEveryWindow(w);
}

} // namespace
