#include "MainWindowFixture.h"

#include "athletes/frmLoadList.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The pictures of the README: the main window with an athlete on the card,
// the card, and the import window with a previewed list, each at the size
// the program opens it at, drawn offscreen. With VELKORA_PICTURES set to a
// folder (scripts/main-window-picture sets docs/), they are saved there.
class MainWindowPictureTest : public MainWindowFixture {
protected:
    void fillClub() {
        db::Database& d = data();
        d.exec("UPDATE CLUB SET CLUB_NAME = ?, CLUB_FULLNAME = ?",
               {"СШ «Олимп»", "Спортивная школа «Олимп»"});
        d.exec("UPDATE SECTIONS SET SECTION_NAME = ? WHERE SECTION_KEY = '1'", {"Художественная гимнастика"});
        for (const char* group : {"Младшая", "Средняя", "Старшая"})
            d.insert("GROUP_SET", {"GROUP_SET_NAME", "GROUP_SECTION"}, {group, "1"});
        for (const char* coach : {"Орлова Ольга Петровна", "Смирнова Ирина Васильевна"})
            d.insert("COACH_SET", {"COACH_SET_NAME", "COACH_SECTION"}, {coach, "1"});
        d.insert("BASE_SET", {"BASE_SET_NAME", "BASE_SET_INDEX"}, {"Спорткомплекс «Юность»", 0});
        struct Athlete {
            const char* name;
            const char* dob;
            const char* group;
            const char* coach;
            const char* grade;
            int exist;
        };
        const Athlete athletes[] = {
            {"Абрамова Анна Сергеевна", "2014-05-15", "Средняя", "Орлова Ольга Петровна", "II юн", 1},
            {"Белова Дарья Андреевна", "2015-02-03", "Младшая", "Смирнова Ирина Васильевна", "б/р", 1},
            {"Волкова Мария Игоревна", "2012-11-20", "Старшая", "Орлова Ольга Петровна", "I вз", 1},
            {"Григорьева Полина Олеговна", "2013-07-07", "Старшая", "Орлова Ольга Петровна", "III вз", 0},
            {"Ёлкина Вера Николаевна", "2016-01-30", "Младшая", "Смирнова Ирина Васильевна", "б/р", 1},
        };
        int key = 0;
        for (const Athlete& a : athletes)
            d.insert("GIRLS",
                     {"GIRL_SECTION", "GIRL_NAME", "GIRL_DOB", "GIRL_GROUP", "GIRL_COACH", "GIRL_BASE",
                      "GIRL_GRADE", "GIRL_GDADE_DATE", "GIRL_EXIST", "GIRL_ADDRESS", "GIRL_TEL1",
                      "GIRL_PARNAME", "GIRL_SPRAVKA_N", "GIRL_SPRAVKA_DATE", "GIRL_IN", "GIRL_KEY"},
                     {"1", a.name, a.dob, a.group, a.coach, "Спорткомплекс «Юность»", a.grade, "2026-05-31",
                      a.exist, "г. Самара, ул. Садовая, д. 12, кв. 34", "+7 900 123-45-67",
                      "Абрамова Елена Викторовна", "1187", "2025-12-01", "№ 15-к от 01.09.2023",
                      QString::number(++key)});
    }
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
    void keep(const QPixmap& picture, const char* name) {
        ASSERT_FALSE(picture.isNull());
        const QString folder = qEnvironmentVariable("VELKORA_PICTURES");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(name)), "PNG"));
        }
    }
};

TEST_F(MainWindowPictureTest, DrawsTheMainWindowTheCardAndTheImportWindow) {
    env.fixToday(QDate(2025, 9, 1));
    fillClub();
    RecordingMain& w = start();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.width(), 1181) << "the window's first size";
    EXPECT_EQ(testenv::cutTexts(&w), QStringList{});
    keep(w.grab(), "main-window.png");
    // The whole card, at the width the window gives it.
    keep(w.athletes().cardPage->grab(), "athlete-card.png");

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

} // namespace
