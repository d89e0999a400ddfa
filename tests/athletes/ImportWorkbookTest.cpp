/*
 * Drives the import window over workbook files, from choosing one to the rows in the database. The
 * good workbooks come from one CSV that LibreOffice converts once for the suite, and the test that
 * needs them is skipped where that did not work. The other tests bring files the reader turns
 * down, a very wide sheet and a reader that runs out of memory, and check the message shown and
 * what the window holds afterwards. The section is set in the state before a window is made from
 * it.
 */
#include "AthleteFixture.h"
#include "RecordingWindows.h"

#include "athletes/frmLoadList.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

using athletes::frmLoadList;
using athletes_test::AthleteFixture;
using athletes_test::RecordingWindows;

namespace {

// An athlete list typed as a CSV file and saved by LibreOffice as .xlsx (the
// birth dates as date values) and as .xls (the birth dates as texts).
class ImportWorkbookTest : public AthleteFixture {
protected:
    // Runs once for the suite, as starting LibreOffice is slow. The early returns leave the two
    // paths unset, which SetUp treats like a failed conversion.
    static void SetUpTestSuite() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            return;
        s_dir = std::make_unique<QTemporaryDir>();
        const QString csv = s_dir->filePath(QStringLiteral("список.csv"));
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            return;
        // The lines under the heading try, in turn: a quoted comma and a long phone number, a day
        // that does not exist, doubled quotes with a new group, coach and base, a missing name,
        // and an athlete with nothing but a name and a birth date.
        f.write("ФИО,Дата рождения,Группа,Тренер,База,Адрес,Телефон\n"
                "Иванова Анна Сергеевна,05.03.2010,Старшая,Петрова Ольга,Олимп,\"ул. Мира, 1\",79161234567\n"
                "Петрова Мария,31.02.2010,Старшая,,,,\n"
                "\"Сидорова \"\"Звёздочка\"\" Ольга\",07.07.2011,Новая группа,Новый тренер,Новая база,,\n"
                ",01.01.2010,Без имени,,,,\n"
                "Кузнецова Ирина,12.12.2012,,,,,\n");
        // The text has to be on disk before another process reads it.
        f.close();
        // Two conversions at once, each with a profile of its own.
        struct Job {
            const char* format;
            const char* columns; // 1 standard, 2 text, 4 day/month/year
        };
        // Keeps the processes alive past the loop that starts them; destroying a running QProcess
        // kills it.
        std::vector<std::unique_ptr<QProcess>> running;
        // The lists are pairs of column and format. Column 2, the birth date, is 2/4 for xlsx and
        // 2/2 for xls, so 05.03.2010 reaches the reader once as a date value and once as a text.
        for (const Job& job : {Job{"xlsx:Calc MS Excel 2007 XML", "1/1/2/4/3/1/7/1"},
                               Job{"xls:MS Excel 97", "1/1/2/2/3/1/7/1"}}) {
            // The part before the colon, xlsx or xls, names the output folder, and the profile
            // lies inside it.
            const QString out = s_dir->filePath(QString::fromLatin1(job.format).section(u':', 0, 0));
            auto p = std::make_unique<QProcess>();
            p->start(soffice,
                     {QStringLiteral("--headless"),
                      QStringLiteral("-env:UserInstallation=file://") + out + QStringLiteral("/profile"),
                      QStringLiteral("--infilter=CSV:44,34,76,1,") + QLatin1String(job.columns),
                      QStringLiteral("--convert-to"), QLatin1String(job.format), QStringLiteral("--outdir"),
                      out, csv});
            running.push_back(std::move(p));
        }
        // Up to two minutes for each. Success is judged later, by whether the files exist.
        for (auto& p : running)
            p->waitForFinished(120000);
        // LibreOffice keeps the base name of the CSV and changes the extension.
        s_xlsx = s_dir->filePath(QStringLiteral("xlsx/список.xlsx"));
        s_xls = s_dir->filePath(QStringLiteral("xls/список.xls"));
    }
    // Deletes the folder with the CSV, the workbooks and the profiles.
    static void TearDownTestSuite() { s_dir.reset(); }

    // A skip here also keeps the test body from running. Both sections start with a group of the
    // same name, so each load has to find its own and add just the new one.
    void SetUp() override {
        if (!QFile::exists(s_xlsx) || !QFile::exists(s_xls))
            GTEST_SKIP() << "LibreOffice (soffice) is not installed or could not convert";
        addRow("GROUP_SET", {{"GROUP_SET_NAME", "Старшая"}, {"GROUP_SECTION", "1"}});
        addRow("GROUP_SET", {{"GROUP_SET_NAME", "Старшая"}, {"GROUP_SECTION", "2"}});
        addRow("BASE_SET", {{"BASE_SET_NAME", "Олимп"}});
        state.ClubKey = "1";
    }

    // Loads one workbook through the window as a user would. A failed ASSERT leaves this helper
    // but not the test, which goes on to the next workbook; the trace says which file it was.
    void importInto(const QString& path, const QString& section) {
        SCOPED_TRACE(path.toStdString());
        state.SectionKEY = section;
        state.SectionNAME = "Секция " + section;
        frmLoadList w(database, state, hooks);
        w.chooseWorkbook(path);
        ASSERT_EQ(w.Combo1->count(), 1);
        ASSERT_EQ(w.ListView1->topLevelItemCount(), 5); // the heading row and four named rows
        // Refers to the window's own preview, so it is read before the click that loads it.
        const auto& rows = w.preview().rows;
        EXPECT_FALSE(rows[0].valid);
        EXPECT_EQ(rows[1].texts[1], "05.03.2010");
        EXPECT_EQ(rows[1].texts[5], "ул. Мира, 1");
        EXPECT_EQ(rows[1].texts[6], "79161234567");
        EXPECT_FALSE(rows[2].valid);
        EXPECT_EQ(rows[2].texts[1], "31.02.2010");
        EXPECT_EQ(rows[3].texts[0], "Сидорова \"Звёздочка\" Ольга");
        w.Command1[0]->click();
        // Five rows previewed, less the heading and the bad date.
        EXPECT_EQ(env.prompt.messages().last(), "Загрузка завершена. Загружено спортсменов: 3");
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_xlsx;
    static inline QString s_xls;
    // Has to stand before hooks, which is built from it: members are initialised in the order of
    // their declaration.
    MainState state;
    RecordingWindows hooks{state};
};

TEST_F(ImportWorkbookTest, LibreOfficeWorkbooksLoadWithTheirBadDateRowLeftOut) {
    importInto(s_xlsx, "1");
    // The same athletes again, but in section 2 they are no duplicates, so all three load without
    // an answer queued.
    importInto(s_xls, "2");
    for (const char* section : {"1", "2"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(column("SELECT GIRL_NAME FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY ID", {section}),
                  (QStringList{"Иванова Анна Сергеевна", "Сидорова \"Звёздочка\" Ольга", "Кузнецова Ирина"}));
        EXPECT_EQ(column("SELECT GIRL_DOB FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY ID", {section}),
                  (QStringList{"2010-03-05", "2011-07-07", "2012-12-12"}));
        EXPECT_EQ(column("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ? ORDER BY GROUP_SET_ID",
                         {section}),
                  (QStringList{"Старшая", "Новая группа"}));
        // Петрова Ольга and Новый тренер; the last athlete has no coach and adds none.
        EXPECT_EQ(count("COACH_SET", "COACH_SECTION = ?", {section}), 2);
    }
    // Bases are shared by the sections: the second load finds the one the first has added.
    EXPECT_EQ(column("SELECT BASE_SET_NAME FROM BASE_SET ORDER BY BASE_SET_ID"),
              (QStringList{"Олимп", "Новая база"}));
}

// Needs no LibreOffice: the reader refuses the file by its content.
class NoWorkbookTest : public AthleteFixture {
protected:
    MainState state;
    RecordingWindows hooks{state};
};

TEST_F(NoWorkbookTest, AFileThatIsNoWorkbookIsNamedAndNothingLoads) {
    const QString fake = env.path("не книга.xlsx");
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ФИО;Дата\nИванова;01.01.2010\n");
    f.close();
    frmLoadList w(database, state, hooks);
    w.chooseWorkbook(fake);
    // first() needs a list that is not empty, so the test ends here if no message came.
    ASSERT_FALSE(env.prompt.messages().isEmpty());
    EXPECT_EQ(env.prompt.messages().first(),
              "Файл «не книга.xlsx» не является книгой Excel (xls, xlsx, xlsm) или повреждён.");
    EXPECT_EQ(w.Combo1->count(), 0);
    // A file was chosen, so the refusal is about the empty preview and not about a missing path.
    w.Command1[0]->click();
    EXPECT_EQ(env.prompt.messages().last(),
              "В окне предварительного просмотра записи отсутствуют. Проверьте номера строк и колонок !");
    EXPECT_EQ(count("GIRLS"), 0);
}

TEST_F(NoWorkbookTest, AHostileWorkbookOrNoMemoryIsAMessageNamingTheFileAndTheWindowStaysUsable) {
    frmLoadList w(database, state, hooks);
    w.chooseWorkbook(QStringLiteral(VELKORA_TESTS_DIR "/platform/office/hostile/xlsx-row-2e9.xlsx"));
    ASSERT_EQ(env.prompt.messages().size(), 1);
    EXPECT_EQ(env.prompt.messages().last(),
              "Книга Excel «xlsx-row-2e9.xlsx» повреждена: на листе «L1» есть строка "
              "номер 2000000000, а на листе Excel их не больше 1048576.");
    EXPECT_EQ(w.Combo1->count(), 0);

    // Names in A, a value in XFD on 20,000 rows: the names are previewed
    // (without birth dates), the far column is never kept.
    w.chooseWorkbook(QStringLiteral(VELKORA_TESTS_DIR "/platform/office/hostile/xlsx-wide-rows.xlsx"));
    // Still the one message of the first workbook: this one loads without complaint in the same
    // window.
    EXPECT_EQ(env.prompt.messages().size(), 1);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 20000);
    EXPECT_EQ(w.preview().rows.back().texts[0], "Имя20000 Ф");

    // The last argument replaces the function that opens a workbook. Throwing bad_alloc from it
    // takes the place of a real shortage, and the file need not exist.
    frmLoadList starved(
        database, state, hooks,
        [](const QString&) -> std::unique_ptr<athletes::ImportWorkbook> { throw std::bad_alloc(); });
    starved.chooseWorkbook(env.path("большой список.xlsx"));
    EXPECT_EQ(
        env.prompt.messages().last(),
        "Не хватает памяти, чтобы прочитать книгу Excel «большой список.xlsx». Закройте другие программы или "
        "оставьте в книге только нужные строки и столбцы и загрузите её снова.");
    EXPECT_EQ(starved.Combo1->count(), 0);
}

} // namespace
