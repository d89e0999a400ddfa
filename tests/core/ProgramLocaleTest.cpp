#include "core/WindowRoom.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The program speaks Russian whatever the machine's language (the tests run
// under LC_ALL=C): the locale, the date pickers' month and day names and the
// texts of Qt's own dialogs.
TEST(ProgramLocale, DatePickersAndQtsDialogsAreRussian) {
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    EXPECT_EQ(QLocale().toString(QDate(2025, 12, 1), QLocale::ShortFormat), "01.12.2025");

    QDateEdit picker(QDate(2025, 12, 10));
    picker.setCalendarPopup(true);
    QCalendarWidget* calendar = picker.calendarWidget();
    calendar->setSelectedDate(QDate(2025, 12, 10));
    calendar->show();
    const auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "декабрь");
    const auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList heads;
    for (int c = 0; c < days->model()->columnCount(); ++c)
        heads << days->model()->data(days->model()->index(0, c)).toString();
    EXPECT_TRUE(heads.contains("пн")) << heads.join(' ').toStdString();

    QAbstractFileIconProvider files;
    EXPECT_EQ(files.type(QFileInfo(QDir::tempPath())), "Папка");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
}

// A window designed larger than the screen opens within it; one designed
// smaller keeps its size, widened to show its title whole.
TEST(WindowRoomTest, AWindowOpensWithinTheScreenAndShowsItsTitle) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_EQ(screen, QSize(1280, 800)) << "tests plan for the smallest screen";
    QDialog big;
    core::WindowRoom::resize(&big, QSize(1500, 927));
    EXPECT_LE(big.width() + core::WindowRoom::frameAllowance().width(), screen.width());
    EXPECT_LE(big.height() + core::WindowRoom::frameAllowance().height(), screen.height());

    QDialog titled;
    titled.setWindowTitle("Типы выступлений (Художественная гимнастика)");
    core::WindowRoom::resize(&titled, QSize(288, 300));
    EXPECT_EQ(titled.height(), 300);
    EXPECT_GE(titled.width(), core::WindowRoom::titleWidth(&titled));
    EXPECT_GT(core::WindowRoom::titleWidth(&titled), 288);
}

} // namespace
