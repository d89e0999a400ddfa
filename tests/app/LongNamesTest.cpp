// A school whose names are longer than any box gives them room, on a
// 1280 x 800 screen: where a name is cut it ends with "…" inside its box and
// shows whole in its tooltip, and a count after a name is never what is lost.
#include "FilledMainWindow.h"
#include "OpenedWindows.h"

#include "attendance/AttendancePanel.h"
#include "support/DrawnOnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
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
    // The tooltip `w` shows for a rest of the mouse at `at`.
    static QString tooltipAt(QWidget* w, QPoint at) {
        QToolTip::hideText();
        QHelpEvent rest(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &rest);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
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
        EXPECT_EQ(tooltipAt(w, at), whole);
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

} // namespace
