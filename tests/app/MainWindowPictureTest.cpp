#include "FilledMainWindow.h"
#include "OpenedWindows.h"

#include "athletes/frmLoadList.h"
#include "diary/DiaryPanel.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "support/CutTexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The pictures of the README, each at the size the program opens it at, on
// a 1280 x 800 screen, over a school's data file, drawn offscreen: the main
// window at each of its tabs and the diary at each of its pages, the card,
// the import window with a previewed list, the order editor, the register
// of saved orders, the competition editor and the month's payments. With
// VELKORA_PICTURES set to a folder (scripts/main-window-picture sets docs/),
// they are saved there.
class MainWindowPictureTest : public FilledMainWindow {
protected:
    QString listWorkbook() {
        office::Workbook book;
        office::Worksheet& sheet = book.sheet();
        const QStringList head = {"Ф.И.О.", "Дата рождения", "Группа", "Тренер", "База"};
        for (int c = 0; c < head.size(); ++c)
            sheet.setText(1, c + 1, head[c]);
        const QStringList rows[] = {
            {"Журавлёва Алиса Романовна", "12.04.2015", "Младшая", "Смирнова Ирина Васильевна"},
            {"Зайцева София Дмитриевна", "03.09.2014", "Средняя", "Орлова Ольга Петровна"},
            {"Иванова Ксения Павловна", "21.01.2016", "Младшая", "Смирнова Ирина Васильевна"},
            {"Кузнецова Ева Максимовна", "30.06.2013", "Старшая", "Орлова Ольга Петровна"},
        };
        int r = 2;
        for (const QStringList& row : rows) {
            for (int c = 0; c < row.size(); ++c)
                sheet.setText(r, c + 1, row[c]);
            sheet.setText(r, 5, "Спорткомплекс «Юность»");
            ++r;
        }
        const QString path = env.path("Новые спортсмены.xlsx");
        book.save(path);
        return path;
    }
    static void keep(const QPixmap& picture, const QString& name) {
        ASSERT_FALSE(picture.isNull());
        const QString folder = qEnvironmentVariable("VELKORA_PICTURES");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name), "PNG"));
        }
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

TEST_F(MainWindowPictureTest, DrawsTheMainWindowAtEveryTabAndTheDiaryAtEveryPage) {
    RecordingMain& w = startFilled();
    EXPECT_EQ(w.width(), 1181) << "the window's first size";
    keep(w.grab(), "main-window.png");
    // The whole card, at the width the window gives it.
    keep(w.athletes().cardPage->grab(), "athlete-card.png");

    const QStringList tabs = {"", "orders", "competitions", "payments", "diary", "attendance"};
    for (int tab = 1; tab < w.SSTab1->count(); ++tab) {
        w.SSTab1->setCurrentIndex(tab);
        settle();
        keep(w.grab(), QStringLiteral("main-window-%1.png").arg(tabs.value(tab, QString::number(tab))));
    }
    w.SSTab1->setCurrentIndex(4);
    QTabWidget* pages = w.diary().SSTab2;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        settle();
        keep(pages->grab(), QStringLiteral("diary-%1.png").arg(page + 1, 2, 10, QLatin1Char('0')));
    }
}

TEST_F(MainWindowPictureTest, DrawsTheImportWindow) {
    RecordingMain& w = start();
    athletes::frmLoadList import(w.database(), w.state(), w, {}, &w);
    import.show();
    env.prompt.answer(listWorkbook());
    import.Command2->click();
    import.Combo3[0]->setCurrentIndex(1); // rows from 2: the heading stays out
    QApplication::processEvents();
    ASSERT_EQ(import.ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(testenv::cutTexts(&import), QStringList{});
    keep(import.grab(), "import-window.png");
}

TEST_F(MainWindowPictureTest, DrawsTheOrderWindowsTheCompetitionEditorAndTheMonthsPayments) {
    RecordingMain& w = startFilled();
    const auto shot = [](const char* name) {
        return [name](QWidget& shown) { keep(shown.grab(), QString::fromLatin1(name)); };
    };
    EXPECT_TRUE(opened::whileShown([&] { trigger(w, "mnuSavedOrders"); },
                                   [&](QWidget& reg) {
                                       keep(reg.grab(), QStringLiteral("order-register.png"));
                                       EXPECT_TRUE(opened::whileShown([&] { trigger(reg, "tlbOpen"); },
                                                                      shot("order-editor.png")));
                                   }));
    EXPECT_TRUE(opened::whileShown([&] { trigger(w, "mnuEventsAll"); },
                                   [&](QWidget& list) {
                                       EXPECT_TRUE(opened::whileShown([&] { trigger(list, "tlbOpenEvent"); },
                                                                      shot("competition-editor.png")));
                                   }));
    EXPECT_TRUE(opened::whileShown([&] { trigger(w, "mnuPaymentsAll"); }, shot("month-payments.png")));
}

} // namespace
