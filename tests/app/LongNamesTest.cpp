// A school whose names are longer than any box gives them room, on a
// 1280 x 800 screen: where a name is cut it ends with "…" inside its box and
// shows whole in its tooltip, and a count after a name is never what is lost.
#include "FilledClub.h"
#include "FilledMainWindow.h"
#include "OpenedWindows.h"

#include "attendance/AttendancePanel.h"
#include "core/WindowRoom.h"
#include "diary/AnalysisPage.h"
#include "diary/DiaryPanel.h"
#include "support/DrawnOnScreen.h"
#include "support/ShownNames.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

const QString kSection =
    QStringLiteral("Прыжки в воду и синхронное плавание (отделение олимпийского резерва)");
const QString kGroup =
    QStringLiteral("ГСС-2 синхронное плавание, спортивное совершенствование, юниорки 15–17 лет");
// 110 characters: with its dates and count a little wider than the list
// window's status line at the size it opens at.
const QString kCompetition =
    QStringLiteral("Межрегиональные соревнования «Жемчужина Поволжья» по прыжкам в воду и "
                   "синхронному плаванию среди юниоров, 2025");

class LongNamesTest : public FilledMainWindow {
protected:
    RecordingMain& startLong() {
        return startFilled([](const db::Database& d) {
            d.exec("UPDATE SECTIONS SET SECTION_NAME = ? WHERE SECTION_KEY = '1'", {kSection});
            const QString old = QStringLiteral("Группа спортивного совершенствования");
            d.exec("UPDATE GROUP_SET SET GROUP_SET_NAME = ? WHERE GROUP_SET_NAME = ?", {kGroup, old});
            d.exec("UPDATE GIRLS SET GIRL_GROUP = ? WHERE GIRL_GROUP = ?", {kGroup, old});
            d.exec("UPDATE EVENTS_HEADER SET EVENTS_H_NAME = ? WHERE EVENTS_H_DATE_FROM = '2025-11-27'",
                   {kCompetition});
        });
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static void keep(QWidget& window, const QString& name) {
        if (const QString folder = qEnvironmentVariable("VELKORA_WINDOW_PICTURES"); !folder.isEmpty())
            window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    // The line `w` draws that begins as `whole` does, its runs of one font
    // and another joined. It lies inside what shows of `w` and ends with
    // `end`; where it is not `whole`, it shows "…" in place of the rest and
    // `whole` is the tooltip at `at`. True when it is cut.
    static bool shownInside(QWidget* w, const QString& whole, const QString& end, QPoint at) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QString start = whole.left(12);
        const QList<testenv::DrawnText> texts = testenv::drawnTexts(w);
        auto run = std::find_if(texts.begin(), texts.end(),
                                [&start](const testenv::DrawnText& t) { return t.text.startsWith(start); });
        if (run == texts.end()) {
            ADD_FAILURE() << "nothing drawn begins \"" << start.toStdString() << "\"";
            return false;
        }
        testenv::DrawnText line = *run;
        for (++run; run != texts.end() && std::abs(run->left - line.right) < 1; ++run) {
            line.text += run->text;
            line.right = run->right;
        }
        const std::string shown = line.text.toStdString();
        EXPECT_LE(line.right, line.visible.right() + 1) << shown;
        EXPECT_LE(line.right, w->width()) << shown;
        EXPECT_TRUE(line.text.endsWith(end)) << shown;
        if (line.text == whole)
            return false;
        EXPECT_TRUE(line.text.contains(u'…')) << shown;
        EXPECT_EQ(testenv::tooltipAt(w, at), whole);
        return true;
    }
};

// The saved competitions and the competition editor: a long name is cut,
// not the count after it, at the size each window opens at and at its least
// width.
TEST_F(LongNamesTest, TheCompetitionsStatusLinesKeepTheirCount) {
    RecordingMain& w = startLong();
    const QString count = QStringLiteral(". Участников - 6");
    const auto atLeastWidth = [](QWidget& shown) {
        shown.resize(shown.minimumWidth(), shown.height());
        settle();
    };
    EXPECT_TRUE(opened::whileShown(
        [&] { trigger(w, "mnuEventsAll"); },
        [&](QWidget& list) {
            auto* competitions = list.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            QList<QTreeWidgetItem*> found = competitions->findItems(kCompetition, Qt::MatchExactly, 2);
            ASSERT_EQ(found.size(), 1);
            const QRect row = competitions->visualItemRect(found.front());
            QTest::mouseClick(competitions->viewport(), Qt::LeftButton, {}, row.center());
            auto* bar = list.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
            ASSERT_NE(bar, nullptr);
            settle();
            keep(list, QStringLiteral("frmEventsAll (long name)"));
            const QString line = QStringLiteral("27.11.2025-30.11.2025 ") + kCompetition + count;
            EXPECT_TRUE(shownInside(bar, line, count, bar->rect().center()))
                << "the line is wider than the bar";

            EXPECT_TRUE(opened::whileShown(
                [&] { trigger(list, "tlbOpenEvent"); },
                [&](QWidget& editor) {
                    auto* editorBar = editor.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
                    ASSERT_NE(editorBar, nullptr);
                    const QString editorLine =
                        QStringLiteral("27.11.2025 - 30.11.2025 ") + kCompetition + count;
                    shownInside(editorBar, editorLine, count, editorBar->rect().center());
                    atLeastWidth(editor);
                    keep(editor, QStringLiteral("frmEventEdit (long name, least width)"));
                    EXPECT_TRUE(shownInside(editorBar, editorLine, count, editorBar->rect().center()));
                }));

            atLeastWidth(list);
            keep(list, QStringLiteral("frmEventsAll (long name, least width)"));
            EXPECT_TRUE(shownInside(bar, line, count, bar->rect().center()));
        }));
}

// The main window's section box, the attendance tab's group box and the
// groups book's list.
TEST_F(LongNamesTest, LongNamesInTheBoxesEndWithAnEllipsisAndShowWholeInTheirTooltips) {
    RecordingMain& w = startLong();
    settle();
    const QString ellipsis = QStringLiteral("…");
    ASSERT_EQ(w.Combo2->currentText(), kSection);
    EXPECT_TRUE(shownInside(w.Combo2, kSection, ellipsis, w.Combo2->rect().center()));

    w.SSTab1->setCurrentIndex(5);
    settle();
    QComboBox* groups = w.attendance().Combo12;
    groups->setCurrentIndex(groups->findText(kGroup));
    settle();
    keep(w, QStringLiteral("main window (long names, attendance)"));
    ASSERT_EQ(groups->currentText(), kGroup);
    EXPECT_TRUE(shownInside(groups, kGroup, ellipsis, groups->rect().center()));

    EXPECT_TRUE(opened::whileShown(
        [&] { trigger(w, "mnuSetGroup"); },
        [&](QWidget& book) {
            keep(book, QStringLiteral("frmSetGroup (long name)"));
            auto* list = book.findChild<QListWidget*>(QStringLiteral("List1"));
            ASSERT_NE(list, nullptr);
            const QList<QListWidgetItem*> found = list->findItems(kGroup, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            const QRect row = list->visualItemRect(found.front());
            EXPECT_LE(row.right(), list->viewport()->width()) << "the row is the list's width";
            EXPECT_TRUE(shownInside(list->viewport(), kGroup, ellipsis, row.center()));
        }));
}

// Names of 58 to 99 characters, as a school writes them, in place of the
// school's shorter ones.
struct Renamed {
    const char* from;
    const char* to;
};
const Renamed kRenamed[] = {
    {"Группа спортивного совершенствования", "Группа спортивного совершенствования по синхронному плаванию"},
    {"Константинопольская Александра Вячеславовна",
     "Константинопольская-Преображенская Александра Владиславовна"},
    {"Орлова-Вишневецкая Ольга Петровна", "Орлова-Вишневецкая-Преображенская Ольга Петровна, ст. тренер"},
    {"Спорткомплекс «Юность», большой гимнастический зал",
     "Спорткомплекс «Юность», большой гимнастический зал, корп. 2"},
    {"Обруч",
     "Упражнение с обручем: броски, перекаты по телу и полу, вращения с переходом в равновесие и в партер"},
    {"Индивидуальная программа", "Групповые упражнения с двумя видами предметов (художественная гимнастика)"},
    {"Республиканские", "Межрегиональные, межведомственные и открытые всероссийские"},
    {"Прыжки и скачки (трудности тела)",
     "Прыжки и скачки с поворотом, кольцом и касанием головы (трудности тела)"},
    {"Художественная гимнастика", "Художественная гимнастика и эстетическая групповая гимнастика"},
};

// Windows over a school whose groups, coaches, bases, kinds, programmes,
// levels, element sets and section have those names: each window's least
// size is within the 1280 x 800 screen, it opens inside the screen with
// every control in view, and each of those names shows from its first
// letter, ending with "…" and whole as the tooltip where its box is too
// narrow.
class LongNamesInWindowsTest : public LongNamesTest {
protected:
    RecordingMain& startRenamed() {
        for (const Renamed& r : kRenamed)
            names << QString::fromUtf8(r.to);
        return startFilled([](const db::Database& d) {
            for (const Renamed& r : kRenamed)
                FilledClub::rename(d, QString::fromUtf8(r.from), QString::fromUtf8(r.to));
        });
    }
    // The window within the screen and every name in it shown the one way.
    void expectWhole(QWidget& shown, const QString& picture) {
        keep(shown, picture);
        EXPECT_EQ(opened::faults(shown), QStringList{});
        const QRect screen = shown.screen()->availableGeometry();
        QStringList offScreen;
        for (const QWidget* control : shown.findChildren<QWidget*>()) {
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            if (control->isVisibleTo(&shown) && !control->isWindow() && !control->objectName().isEmpty() &&
                !screen.contains(onScreen))
                offScreen << QStringLiteral("%1 at %2…%3")
                                 .arg(control->objectName())
                                 .arg(onScreen.x())
                                 .arg(onScreen.right());
        }
        EXPECT_EQ(offScreen, QStringList{}) << "controls not inside the screen";
        EXPECT_EQ(testenv::cutNames(&shown, names), QStringList{});
    }
    // Selects the row of `list` that shows `text`.
    static void selectRow(QTreeWidget* list, const QString& text) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->topLevelItem(i)->text(c) == text) {
                    list->setCurrentItem(list->topLevelItem(i));
                    return;
                }
        ADD_FAILURE() << "no row shows " << text.toStdString();
    }

    QStringList names;
};

// A new order of the first group (60 characters) to its first coach (59):
// the group, its form and the coach boxes, locked or not, and the tool bar's
// far end with the status toggle.
TEST_F(LongNamesInWindowsTest, TheNewOrderWindow) {
    RecordingMain& w = startRenamed();
    EXPECT_TRUE(opened::whileShown(
        [&] { trigger(w, "mnuAddOrder1"); },
        [&](QWidget& order) {
            const auto box = [&order](const char* name) {
                return order.findChild<QComboBox*>(QString::fromLatin1(name));
            };
            for (const char* group : {"Combo2(0)", "Combo2(3)"})
                box(group)->setCurrentIndex(box(group)->findText(names[0]));
            settle();
            // The lists' own forms of the names: "в Группу …", "к тренеру …".
            for (const char* shown :
                 {"Combo2(0)", "Combo2(1)", "Combo2(2)", "Combo2(3)", "Combo3(0)", "Combo3(3)", "Combo9"}) {
                ASSERT_GT(box(shown)->currentText().size(), 35) << shown << " shows no long name";
                names << box(shown)->currentText();
            }
            expectWhole(order, QStringLiteral("frmPrintOrder (60-character names)"));
            EXPECT_TRUE(order.findChild<QLabel*>(QStringLiteral("Label17"))->isVisibleTo(&order))
                << "the status toggle's caption is hidden";
        }));
}

// The payment of the first athlete, of a long group, coach and base, from the month
// table, and the month table with its three filters set to them: its
// status bar's panels and the filter boxes.
TEST_F(LongNamesInWindowsTest, ThePaymentWindowsWithLongGroupCoachAndBase) {
    RecordingMain& w = startRenamed();
    EXPECT_TRUE(opened::whileShown(
        [&] { trigger(w, "mnuPaymentsAll"); },
        [&](QWidget& table) {
            auto* rows = table.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            selectRow(rows, QString::fromUtf8(FilledClub::kLongName));
            EXPECT_TRUE(opened::whileShown([&] { trigger(table, "mnuAddPayment"); },
                                           [&](QWidget& payment) {
                                               expectWhole(payment,
                                                           QStringLiteral("frmPayment (60-character names)"));
                                           }));
            for (int filter : {2, 3, 4}) {
                auto* box = table.findChild<QComboBox*>(QStringLiteral("Combo1(%1)").arg(filter));
                const auto found = std::find_if(names.begin(), names.end(),
                                                [box](const QString& n) { return box->findText(n) >= 0; });
                ASSERT_NE(found, names.end()) << "Combo1(" << filter << ") holds no long name";
                box->setCurrentIndex(box->findText(*found));
            }
            settle();
            expectWhole(table, QStringLiteral("frmPaymentsAll (60-character filters)"));
        }));
}

// The lists of kinds, programmes and levels, and the element sets with the
// sections they are shown for.
TEST_F(LongNamesInWindowsTest, TheCompetitionBooksAndElementSetLists) {
    RecordingMain& w = startRenamed();
    for (const char* book : {"mnuSetVid", "mnuSetType", "mnuSetLevel", "mnuSymSet"}) {
        SCOPED_TRACE(book);
        EXPECT_TRUE(opened::whileShown(
            [&] { trigger(w, book); },
            [&](QWidget& shown) {
                for (QListWidget* list : shown.findChildren<QListWidget*>())
                    for (int i = 0; i < list->count(); ++i)
                        EXPECT_LE(list->visualItemRect(list->item(i)).right(), list->viewport()->width())
                            << list->objectName().toStdString() << " row " << i << " is wider than the list";
                expectWhole(shown, QString::fromLatin1(book) + QStringLiteral(" (long names)"));
            }));
    }
}

// The diary's analysis of the first athlete's competition, whose first kind
// is 99 characters long: the kind box and the line under the kinds' chart.
TEST_F(LongNamesInWindowsTest, TheDiaryAnalysisKindAndItsChartLine) {
    RecordingMain& w = startRenamed();
    w.SSTab1->setCurrentIndex(4);
    settle();
    w.diary().SSTab2->setCurrentIndex(DiaryPanel::Analysis);
    settle();
    diary::AnalysisPage& analysis = w.diary().analysis();
    ASSERT_TRUE(analysis.Combo3->currentText().startsWith(names[4].left(20)));
    ASSERT_TRUE(analysis.Text9->text().contains(names[4]));
    keep(w, QStringLiteral("main window (diary analysis, long kind)"));
    EXPECT_EQ(testenv::cutNames(analysis.page, names), QStringList{});
    EXPECT_EQ(opened::faults(w), QStringList{});
}

} // namespace
