#include "MainWindowFixture.h"

#include "app/MainLayout.h"
#include "app/SplitterGrip.h"
#include "app/UpdateNotice.h"
#include "athletes/AthleteRegister.h"
#include "attendance/AttendancePanel.h"
#include "core/LazyTabs.h"
#include "core/ListColumns.h"
#include "core/MouseWheelHook.h"
#include "diary/DiaryPanel.h"
#include "diary/elements/ElementsPanel.h"
#include "platform/system/SettingsStore.h"
#include "support/DrawnOnScreen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using ui::Answer;

const QString kAsk = QStringLiteral("Данные изменены. Сохранить изменения?");

QString caption(const QString& club, const QString& section) {
    return "Velkora VL.3.3.8 База данных спортсменов " + club + " (секция " + section + ")";
}

// The five grids as far as they are built (the diary's and the journal's
// with their pages).
QList<QAbstractScrollArea*> builtGrids(frmMain& w) {
    QList<QAbstractScrollArea*> out;
    for (QAbstractScrollArea* g : {static_cast<QAbstractScrollArea*>(w.elements().MSFlexGrid1),
                                   static_cast<QAbstractScrollArea*>(w.elements().MSFlexGrid2),
                                   static_cast<QAbstractScrollArea*>(w.diary().MSFlexGrid3),
                                   static_cast<QAbstractScrollArea*>(w.diary().MSFlexGrid4),
                                   static_cast<QAbstractScrollArea*>(w.attendance().MSFlexGrid5)})
        if (g)
            out << g;
    return out;
}

bool gridsHooked(frmMain& w) {
    for (QAbstractScrollArea* g : builtGrids(w))
        if (!core::MouseWheelHook::isHooked(g))
            return false;
    return true;
}

bool gridsUnhooked(frmMain& w) {
    for (QAbstractScrollArea* g : builtGrids(w))
        if (core::MouseWheelHook::isHooked(g))
            return false;
    return true;
}

class MainWindowTest : public MainWindowFixture {};

TEST_F(MainWindowTest, StartUpFillsTheListsSelectsTheSectionAndComposesTheCaption) {
    env.fixToday(QDate(2025, 8, 31));
    sys::SettingsStore().setValue("Settings", "Combo13ind", "6");
    addSection("Акробатика", "акробатики");
    RecordingMain& w = start();

    EXPECT_TRUE(env.prompt.asked.isEmpty()) << env.prompt.messages().join('\n').toStdString();
    const MainState& s = w.state();
    EXPECT_EQ(s.SectionKEY, "1");
    EXPECT_EQ(s.SectionNAME, "Секция 1");
    EXPECT_EQ(s.SectionSKLON, "секция 1");
    EXPECT_EQ(s.ClubName, "Спортивный клуб");
    EXPECT_EQ(s.ClubFullName, "Спортивный клуб");
    EXPECT_FALSE(s.ClubKey.isEmpty());
    EXPECT_EQ(w.windowTitle(), caption("Спортивный клуб", "Секция 1"));
    EXPECT_FALSE(s.Filling);
    EXPECT_FALSE(s.ComboLock);
    EXPECT_EQ(s.OrderInd, 0);
    EXPECT_TRUE(s.NewOrder);
    EXPECT_FALSE(s.OrdShowAll);
    EXPECT_TRUE(s.FilterRequest.isEmpty());

    // The section list in Russian order, each section with its key.
    ASSERT_EQ(w.Combo2->count(), 2);
    EXPECT_EQ(w.Combo2->itemText(0), "Акробатика");
    EXPECT_EQ(w.Combo2->itemData(0).toString(), "2");
    EXPECT_EQ(w.Combo2->currentText(), "Секция 1");

    QComboBox* status = w.athletes().Combo9;
    EXPECT_EQ(status->count(), 3);
    EXPECT_EQ(status->itemText(2), "Не действующие");
    EXPECT_EQ(status->currentIndex(), 0);
    QComboBox* horizon = w.athletes().Combo13;
    ASSERT_EQ(horizon->count(), 7);
    EXPECT_EQ(horizon->itemText(6), "6 месяцев (28.02.2026)");
    EXPECT_EQ(horizon->currentIndex(), 6);
    EXPECT_EQ(w.athletes().horizon, QDate(2026, 2, 28));

    // The section switch ran once inside the list fill, without rebuilding
    // the journal there; the journal was built once afterwards.
    EXPECT_EQ(w.calls.count("FormatFlexGrid5"), 1);
    EXPECT_EQ(w.calls.count("FormatFlexGrid5 (locked)"), 1);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.diary().SSTab2->currentIndex(), 0);
    EXPECT_TRUE(builtGrids(w).isEmpty()) << "the grids come with their pages";
    EXPECT_FALSE(action("mnuSave")->icon().isNull());

    // A grid built later is hooked as the others are.
    w.SSTab1->setCurrentIndex(4);
    w.diary().SSTab2->setCurrentIndex(3);
    ASSERT_EQ(builtGrids(w).size(), 1);
    EXPECT_TRUE(gridsHooked(w));
}

TEST_F(MainWindowTest, SectionSwitch) {
    addSection("Акробатика", "акробатики");
    addSection("Плавание", "");
    RecordingMain& w = start();
    const auto pick = [&](const QString& name) {
        const int i = w.Combo2->findText(name);
        w.Combo2->setCurrentIndex(i);
        emit w.Combo2->activated(i);
    };

    // Without edits: no question.
    w.state().DiaryTextChanged = true;
    pick("Акробатика");
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_EQ(w.state().SectionKEY, "2");
    EXPECT_EQ(w.state().SectionNAME, "Акробатика");
    EXPECT_EQ(w.state().SectionSKLON, "акробатики");
    EXPECT_EQ(w.windowTitle(), caption("Спортивный клуб", "Акробатика"));
    EXPECT_FALSE(w.state().DiaryTextChanged);
    EXPECT_EQ(w.athletes().Combo9->currentIndex(), 0);
    EXPECT_FALSE(w.state().Filling);

    // A section without a declined name keeps the one before.
    pick("Плавание");
    EXPECT_EQ(w.state().SectionSKLON, "акробатики");

    // Edits on the card, answered No: dropped, nothing saved.
    w.calls.clear();
    w.state().CardChanged = true;
    env.prompt.answer(Answer::No);
    pick("Секция 1");
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text, kAsk);
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Question);
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(w.calls.contains("SaveCard"));
    EXPECT_FALSE(w.state().CardChanged);
    EXPECT_EQ(w.state().SectionKEY, "1");

    // Answered Yes: the card is stored before the section changes.
    w.calls.clear();
    w.state().CardChanged = true;
    env.prompt.answer(Answer::Yes);
    pick("Акробатика");
    EXPECT_EQ(env.prompt.asked.size(), 2);
    EXPECT_EQ(w.calls.count("SaveCard"), 1);
    EXPECT_EQ(w.calls.first(), "SaveCard");
    // Then the diary's unsaved pages, as when another athlete is chosen.
    EXPECT_EQ(w.calls.mid(0, 2), (QStringList{"SaveCard", "SaveDiaryPending"}));
    EXPECT_EQ(w.state().SectionKEY, "2");
    EXPECT_FALSE(w.state().CardChanged);
}

TEST_F(MainWindowTest, CaptionWithoutClubRowAndWithEmptyShortName) {
    data().exec("DELETE FROM CLUB");
    RecordingMain& w = start();
    // No club row: names and key stay empty; the section switch composed the
    // caption with the empty club name.
    EXPECT_EQ(w.windowTitle(), caption("", "Секция 1"));
    EXPECT_TRUE(w.state().ClubKey.isEmpty());

    data().insert("CLUB", {"CLUB_KEY", "CLUB_FULLNAME", "CLUB_NAME"}, {"7", "СШОР «Олимп»", ""});
    w.SetClubName();
    EXPECT_EQ(w.state().ClubName, "СШОР «Олимп»");
    EXPECT_EQ(w.state().ClubKey, "7");
    EXPECT_EQ(w.windowTitle(), caption("СШОР «Олимп»", "Секция 1"));

    // Both names empty (NULL): the full name stays, the short name is empty.
    data().exec("UPDATE CLUB SET CLUB_FULLNAME = NULL, CLUB_NAME = NULL, CLUB_KEY = NULL");
    w.SetClubName();
    EXPECT_EQ(w.state().ClubFullName, "СШОР «Олимп»");
    EXPECT_EQ(w.state().ClubName, "");
    EXPECT_EQ(w.state().ClubKey, "");
}

TEST_F(MainWindowTest, UpdaterCommandLineIsExactlyU) {
    const QString updater = app::UpdateNotice::updaterFilePath();
    for (const QStringList& args : {QStringList{"velkora", "u"}, QStringList{"velkora", "U "},
                                    QStringList{"velkora", "U", "x"}, QStringList{"velkora"}}) {
        SCOPED_TRACE(args.join('|').toStdString());
        QFile f(updater);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        start(args);
        EXPECT_TRUE(env.prompt.asked.isEmpty());
        EXPECT_TRUE(QFile::exists(updater));
    }

    start({"velkora", "U"});
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(
        env.prompt.last().text,
        "Обновления установлены, текущая версия программы: VL.3.3.8. \r\rИзменения в версии можно посмотреть "
        "на сайте 'velkora.example.org' на страничке 'Новое в программе'. ");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);
    EXPECT_EQ(env.prompt.last().title, "Velkora");
    EXPECT_FALSE(QFile::exists(updater));

    // Without the updater's file the notice comes all the same, and no error.
    start({"velkora", "U"});
    EXPECT_EQ(env.prompt.asked.size(), 2);
    EXPECT_EQ(window->windowTitle(), caption("Спортивный клуб", "Секция 1"));
}

TEST_F(MainWindowTest, StartUpErrorIsReportedAndTheWindowStillOpens) {
    // A data file whose sections table lacks a field the section switch reads.
    data().exec("ALTER TABLE SECTIONS RENAME COLUMN SECTION_SKLON TO SECTION_OTHER");
    RecordingMain& w = start();
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 1 ")) << env.prompt.last().text.toStdString();
    EXPECT_TRUE(env.prompt.last().text.contains("SECTION_SKLON"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    // The steps after the failing one did not run: the grids, also those
    // built later, stay unhooked.
    w.SSTab1->setCurrentIndex(5);
    ASSERT_EQ(builtGrids(w).size(), 1);
    EXPECT_TRUE(gridsUnhooked(w));
    EXPECT_TRUE(action("mnuSave")->icon().isNull());
    EXPECT_EQ(w.windowTitle(), "Velkora 1.2 База данных спортсменов");
}

TEST_F(MainWindowTest, AFileThatIsNoDataFileIsReportedAndLeftAlone) {
    QFile f(env.dataFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk = QByteArray("Это не база данных. ").repeated(300);
    f.write(junk);
    f.close();

    frmMain w;
    EXPECT_FALSE(w.Form_Load({"velkora"}));
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text,
              "Файл " + QDir::toNativeSeparators(env.dataFile()) +
                  " — не файл данных программы. Файл оставлен без изменений.\n\nОшибка 26");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

TEST_F(MainWindowTest, ShutdownAsksForTheCardSavesTheSettingsAndClosesTheOtherWindows) {
    addSection("Акробатика", "");
    RecordingMain& w = start();
    w.show();
    const int acrobatics = w.Combo2->findText("Акробатика");
    w.Combo2->setCurrentIndex(acrobatics);
    emit w.Combo2->activated(acrobatics);
    w.athletes().Combo13->setCurrentIndex(4);
    w.athletes().Check1[1]->setChecked(true);
    w.setToolbarFlat(false);
    w.SSTab1->setCurrentIndex(5); // a grid to unhook
    w.SSTab1->setCurrentIndex(0);
    auto* other = new QDialog(&w);
    other->show();

    w.calls.clear();
    w.state().CardChanged = true;
    env.prompt.answer(Answer::Yes);
    w.close();
    EXPECT_EQ(env.prompt.messages(), QStringList{kAsk});
    EXPECT_EQ(w.calls, QStringList{"SaveCard"});
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(gridsUnhooked(w));

    const sys::SettingsStore store;
    EXPECT_EQ(store.value("Settings", "SectionKEY"), "2");
    EXPECT_EQ(store.value("Settings", "Combo13ind"), "4");
    EXPECT_EQ(store.value("Settings", "Check1(1)val"), "1");
    EXPECT_EQ(store.value("Settings", "tlbStyle"), "0");
    EXPECT_EQ(store.value("Settings", "FilterShowNew"), "0");

    // The next start finds the section, the horizon and the options again.
    RecordingMain& next = start();
    EXPECT_EQ(next.state().SectionNAME, "Акробатика");
    EXPECT_EQ(next.athletes().Combo13->currentIndex(), 4);
    EXPECT_TRUE(next.athletes().Check1[1]->isChecked());
    EXPECT_FALSE(next.toolbarFlat());

    // Closing without edits asks nothing.
    next.close();
    EXPECT_EQ(env.prompt.asked.size(), 1);
}

void mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButton button = Qt::RightButton) {
    const QPointF at(x, 20);
    QMouseEvent event(type, at, w->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

TEST_F(MainWindowTest, SplitterMovesThePaneBoundaryWithinItsLimits) {
    RecordingMain& w = start();
    w.resize(1000, 700);
    w.show();
    QWidget* pane = w.athletes().Frame1;
    QWidget* grip = w.imgSplitter;
    const int central = w.centralWidget()->width();
    EXPECT_EQ(pane->width(), 332); // 4980 twips at start
    EXPECT_EQ(grip->x(), 332);
    EXPECT_EQ(w.Frame2->x(), 341);
    EXPECT_EQ(w.Frame2->x() + w.Frame2->width(), central - 5); // 70 twips short of the right edge

    // Any button starts a drag; only the bar moves until the button is let go.
    mouse(grip, QEvent::MouseButtonPress, 5);
    EXPECT_TRUE(w.picSplitter->isVisible());
    EXPECT_EQ(w.picSplitter->width(), 5);
    mouse(grip, QEvent::MouseMove, 155);
    EXPECT_EQ(w.picSplitter->x(), 484); // 4980 + 155 * 15 - 40 twips
    EXPECT_EQ(pane->width(), 332);
    mouse(grip, QEvent::MouseButtonRelease, 155);
    EXPECT_FALSE(w.picSplitter->isVisible());
    EXPECT_EQ(pane->width(), 484);
    EXPECT_EQ(grip->x(), 484);

    // Far to the left: the bar stops at 500 twips, the pane comes out 1500.
    mouse(grip, QEvent::MouseButtonPress, 5, Qt::LeftButton);
    mouse(grip, QEvent::MouseMove, -900, Qt::LeftButton);
    EXPECT_EQ(w.picSplitter->x(), 33);
    mouse(grip, QEvent::MouseButtonRelease, -900, Qt::LeftButton);
    EXPECT_EQ(pane->width(), 100);

    // Far to the right: half the window's outer width.
    mouse(grip, QEvent::MouseButtonPress, 5);
    mouse(grip, QEvent::MouseMove, 3000);
    mouse(grip, QEvent::MouseButtonRelease, 3000);
    EXPECT_DOUBLE_EQ(w.paneWidth(), (central * 15 + 240) / 2.0);
    EXPECT_EQ(pane->width(), qRound((central * 15 + 240) / 30.0));

    // A press and release without moving lays out again at the same place;
    // a move without a press does nothing.
    const double before = w.paneWidth();
    mouse(grip, QEvent::MouseMove, 20);
    mouse(grip, QEvent::MouseButtonPress, 5);
    mouse(grip, QEvent::MouseButtonRelease, 5);
    EXPECT_DOUBLE_EQ(w.paneWidth(), before);

    // The narrowest window: outer width 3000 twips, a pane of 1500.
    w.resize(50, 700);
    EXPECT_EQ(w.centralWidget()->width(), 184);
    EXPECT_EQ(pane->width(), 100);
}

TEST_F(MainWindowTest, FillerColumnsFollowTheirListsAndGrids) {
    RecordingMain& w = start();
    w.show();
    QApplication::processEvents();
    QTreeWidget* list = w.athletes().ListView1;
    EXPECT_EQ(list->columnWidth(0), qRound((list->viewport()->width() * 15 - 550) / 15.0));

    // The four text columns of the performed elements share alike what the
    // others leave, none narrower than its header (core::ListColumns).
    w.SSTab1->setCurrentIndex(4);
    w.diary().SSTab2->setCurrentIndex(5);
    QApplication::processEvents();
    QTableWidget* performed = w.elements().MSFlexGrid2;
    QApplication::processEvents();
    int used = 0;
    for (int c = 0; c < performed->columnCount(); ++c)
        used += performed->isColumnHidden(c) ? 0 : performed->columnWidth(c);
    EXPECT_EQ(used, performed->viewport()->width());
    for (int c = 3; c <= 6; ++c)
        EXPECT_GE(performed->columnWidth(c), core::ListColumns::headerWidth(performed, c)) << c;
    EXPECT_LE(std::abs(performed->columnWidth(4) - performed->columnWidth(3)), 1);
    // The journal's name column, built when its tab is first shown: what the
    // days and totals leave of the grid, the totals row being in sight, and
    // never so wide that it pushes the totals out of sight.
    w.SSTab1->setCurrentIndex(5);
    QApplication::processEvents();
    QTableWidget* journal = w.attendance().MSFlexGrid5;
    const int days = w.attendance().VisitDays;
    EXPECT_GE(days, 28);
    int others = 0;
    for (int c = 0; c < journal->columnCount(); ++c)
        others += c == 1 ? 0 : journal->columnWidth(c);
    const int rule = qRound(app::MainLayout::attendanceNameColumn(journal->width() * 15, days, true) / 15.0);
    EXPECT_EQ(journal->columnWidth(1), std::min(rule, journal->viewport()->width() - others));
    EXPECT_LE(others + journal->columnWidth(1), journal->viewport()->width());
}

TEST_F(MainWindowTest, MinimisedWindowLeavesTheGridsUnhookedUntilRestored) {
    RecordingMain& w = start();
    w.show();
    w.SSTab1->setCurrentIndex(5);
    w.SSTab1->setCurrentIndex(4);
    w.diary().SSTab2->setCurrentIndex(9);
    ASSERT_EQ(builtGrids(w).size(), 2);
    EXPECT_TRUE(gridsHooked(w));
    const QRect pane = w.athletes().Frame1->geometry();
    w.showMinimized();
    EXPECT_TRUE(gridsUnhooked(w));
    EXPECT_EQ(w.athletes().Frame1->geometry(), pane);
    w.showNormal();
    EXPECT_TRUE(gridsHooked(w));
}

// Start-up builds the card; every other tab of the card and every page of
// the diary is built the first time it comes to the front, filled, and drawn:
// drawing is on for each of its widgets, and a paint event reaches its grid,
// list or text after an update (a grab would render even with drawing off).
TEST_F(MainWindowTest, EveryPageIsBuiltWhenFirstShownAndDrawn) {
    const auto girl =
        data().insert("GIRLS", {"GIRL_NAME", "GIRL_SECTION", "GIRL_EXIST"}, {"Абрамова Анна", "1", 1});
    data().exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {QString::number(girl), girl});
    RecordingMain& w = start();
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.athletes().ListView1->topLevelItemCount(), 1);
    EXPECT_FALSE(w.tabs().isBuilt(5)) << "the journal waits for its tab";
    for (int page = 0; page < DiaryPanel::kPages; ++page)
        EXPECT_FALSE(w.diary().isPageBuilt(page)) << page;

    const auto find = [&w](const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name)); };
    const struct {
        int tab;
        int diaryPage; // -1: a tab of the card
        const char* drawn;
    } pages[] = {
        {1, -1, "ListView3"},  {2, -1, "ListView2"},  {3, -1, "ListView4"}, {5, -1, "MSFlexGrid5"},
        {4, 0, "Text10"},      {4, 1, "ListView5"},   {4, 2, "Text19(0)"},  {4, 3, "MSFlexGrid4"},
        {4, 4, "MSFlexGrid3"}, {4, 5, "MSFlexGrid2"}, {4, 6, "Text15"},     {4, 7, "Text13"},
        {4, 8, "Text12"},      {4, 9, "MSFlexGrid1"}, {4, 10, "Text11"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(std::string(p.drawn));
        w.SSTab1->setCurrentIndex(p.tab);
        if (p.diaryPage >= 0)
            w.diary().SSTab2->setCurrentIndex(p.diaryPage);
        QWidget* page = p.diaryPage >= 0 ? w.diary().SSTab2->currentWidget() : w.SSTab1->currentWidget();
        QWidget* target = find(p.drawn);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(testenv::notDrawn(page, target), QStringList{});
    }
    // Filled for the athlete shown.
    EXPECT_EQ(w.attendance().VisitRows, 3);
    EXPECT_EQ(w.state().GirlKey, QString::number(girl));
}

} // namespace
