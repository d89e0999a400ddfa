/*
 * Checks how a sheet of athletes gets into the database: a mapping says which column feeds which
 * field, the preview turns the sheet's rows into trimmed texts with a validity mark, and PutInBase
 * writes the valid ones or refuses. The sheets are built in memory, so no Excel file is read.
 * Answers to the prompts are queued before a load and the messages are compared after it. What was
 * stored is read back by SQL, together with the group, coach and base rows that a load adds on its
 * way.
 */
#include "AthleteFixture.h"

#include "athletes/ImportMapping.h"
#include "athletes/ImportPreview.h"
#include "athletes/ImportRules.h"
#include "athletes/TableSheet.h"

using athletes::ImportMapping;
using athletes::ImportPreview;
using athletes::ImportRules;
using athletes::TableSheet;
using athletes_test::AthleteFixture;
using Outcome = athletes::ImportRules::Outcome;
using Cell = athletes::ImportSheet::Cell;

namespace {

// Cells made here hold a text and no date value, as in a text column; a test that needs a real
// date cell spells out the pair itself.
std::vector<Cell> row(std::initializer_list<QString> texts) {
    std::vector<Cell> r;
    for (const QString& t : texts)
        r.push_back({t, std::nullopt});
    return r;
}

class ImportRulesTest : public AthleteFixture {
protected:
    // Groups and athletes are split between sections 1 and 2, so a lookup that left out the
    // section would find "Новая" or "Смирнова Оля" and break the import test. The base is added
    // without a section.
    void SetUp() override {
        addRow("GROUP_SET", {{"GROUP_SET_NAME", "Старшая"}, {"GROUP_SECTION", "1"}});
        addRow("GROUP_SET", {{"GROUP_SET_NAME", "Новая"}, {"GROUP_SECTION", "2"}}); // another section's
        addRow("BASE_SET", {{"BASE_SET_NAME", "Олимп"}});
        addGirl("1", "Орлова Вера", {{"GIRL_DOB", "2009-01-01"}});
        addGirl("2", "Смирнова Оля", {{"GIRL_DOB", "2012-02-02"}});
        target = {"1", "Гимнастика", "7", false};
    }
    // The preview is built with the same mapping that PutInBase gets, since the two have to agree
    // on the columns. Rows count from 1, and 0 as the last row means to the end of the sheet.
    ImportRules::Result run(const TableSheet& sheet, const ImportMapping& mapping = ImportMapping::defaults(),
                            const QString& path = "список.xlsx") {
        return ImportRules::PutInBase(database, target, path, mapping,
                                      ImportPreview::build(sheet, mapping, 1, 0));
    }
    // In order: the section key, the section name used in messages, the club key stored with a new
    // base, and whether imported athletes are marked as active.
    ImportRules::Target target;
};

TEST_F(ImportRulesTest, PreviewReadsTheMappedCellsAndMarksBadDates) {
    TableSheet sheet;
    sheet.appendRow(row({"ФИО", "Дата рождения", "Группа"}));
    sheet.appendRow(row({"  Иванова Анна ", "5.3.2010", " Старшая "}));
    sheet.appendRow(row({"", "01.01.2010"})); // no name: left out
    // A date value in the cell wins over its text: the preview shows 09.07.2011 and not 40000.
    sheet.appendRow({{"Петрова Мария", {}}, {"40000", QDate(2011, 7, 9)}});
    sheet.appendRow(row({"Сидорова", "40000"})); // a number is no date
    sheet.appendRow(row({"Кузнецова", "31.02.2010"}));
    ImportMapping mapping = ImportMapping::defaults();
    // Field 2 is the group; once unticked it stays empty in the preview, although the cell holds a
    // text.
    mapping.used[2] = false;
    const ImportPreview p = ImportPreview::build(sheet, mapping, 1, 0);
    ASSERT_EQ(p.rows.size(), 5u);
    EXPECT_FALSE(p.rows[0].valid); // the heading row
    EXPECT_EQ(p.rows[1].texts[0], "Иванова Анна");
    EXPECT_EQ(p.rows[1].texts[1], "05.03.2010");
    EXPECT_TRUE(p.rows[1].texts[2].isEmpty()); // not ticked
    EXPECT_EQ(p.rows[2].texts[1], "09.07.2011");
    // Numbers run over the rows kept: this is the fourth row of the sheet, but the nameless one
    // before it is not counted.
    EXPECT_EQ(p.rows[2].number, 3);
    EXPECT_FALSE(p.rows[3].valid);
    EXPECT_EQ(p.rows[4].texts[1], "31.02.2010"); // shown as it stands
    // The count takes in the heading and the rows with bad dates: six rows less the nameless one.
    EXPECT_EQ(p.statusText(),
              "Предварительно загружено строк: 5. Есть строки с неверным форматом даты рождения! "
              "(выделено цветом)");
    EXPECT_EQ(p.statusColor(), QColor(192, 0, 0));
    // Sheet row 2 has a good date, so the warning about dates is absent.
    EXPECT_EQ(ImportPreview::build(sheet, mapping, 2, 2).statusText(), "Предварительно загружено строк: 1");
    // A last row that lies before the first gives an empty preview and a hint in place of an
    // error.
    EXPECT_EQ(ImportPreview::build(sheet, mapping, 4, 2).statusText(),
              "Предварительно загружено строк: 0. Проверьте номера строк и колонок!");
}

TEST_F(ImportRulesTest, MappingSettingsFallBackWhenShort) {
    const ImportMapping d = ImportMapping::defaults();
    EXPECT_EQ(d.colString(), "0.1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.");
    EXPECT_EQ(d.chString(), "1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.");
    // Seventeen numbers for nineteen fields: the whole list is dropped, so even the swapped first
    // six return to their defaults.
    EXPECT_EQ(
        ImportMapping::fromSettings("5.4.3.2.1.0.6.7.8.9.10.11.12.13.14.15.16", d.chString()).colString(),
        d.colString());
    const ImportMapping m = ImportMapping::fromSettings("1.0.x.-1.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.",
                                                        "0.0.1.0.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.");
    EXPECT_TRUE(m.used[0] && m.used[1]); // always loaded
    EXPECT_EQ(m.column[2], 0);           // not a number: 0
    // sheetColumn counts from 1 and returns 0 for a field that is not loaded; on the next line the
    // stored column 1 of field 0 becomes 2.
    EXPECT_EQ(m.sheetColumn(3), 0);
    EXPECT_EQ(m.sheetColumn(0), 2);
    EXPECT_EQ(m.repeatedColumn(), QString("1 (A)")); // fields 1 and 2 share column A
    EXPECT_EQ(ImportMapping::columnEntries().last(), "26 (Z)");
}

TEST_F(ImportRulesTest, RefusalsWriteNothing) {
    const TableSheet good = TableSheet::fromTexts({{"Иванова", "01.01.2010"}});
    const TableSheet badDates = TableSheet::fromTexts({{"Иванова", "вчера"}, {"Петрова", "2010"}});
    ImportMapping twice = ImportMapping::defaults();
    // Field 3 sits on column 3 by default, so three fields now meet there; counted from 1, that is
    // the "4 (D)" of the message.
    twice.column[17] = 3;
    twice.column[18] = 3;
    ImportMapping unticked = ImportMapping::defaults();
    unticked.column[17] = unticked.column[18] = 3;
    unticked.used[3] = unticked.used[17] = unticked.used[18] = false;

    // The path is tested before the rows: this sheet would load, yet the answer is to choose a
    // file first.
    EXPECT_TRUE(run(good, ImportMapping::defaults(), "").focusChooseButton);
    EXPECT_EQ(run(TableSheet()).outcome, Outcome::Refused);
    EXPECT_EQ(run(good, twice).outcome, Outcome::Refused);
    EXPECT_EQ(run(badDates).outcome, Outcome::Refused);
    // One message for each refused run above, in the same order.
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{
                  "Выберите файл Excel для загрузки!",
                  "В окне предварительного просмотра записи отсутствуют. Проверьте номера строк и колонок !",
                  "Номера колонок повторяются! (4 (D))",
                  "В окне предварительного просмотра отсутствуют записи для загрузки. Проверьте формат даты "
                  "рождения! (дд.мм.гггг)"}));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    // Still the two athletes of SetUp. This has to be counted before the last run, which does load
    // one.
    EXPECT_EQ(count("GIRLS"), 2);

    // Two unticked fields on one column are no repetition.
    EXPECT_EQ(run(good, unticked).outcome, Outcome::Loaded);
}

TEST_F(ImportRulesTest, ImportsNewAthletesWithTheirReferenceRows) {
    // The next athlete ID's text is already someone's key: the new key gets a "0".
    const std::int64_t holder = addGirl("2", "Держатель ключа");
    // IDs go up by one, so the first athlete loaded takes this ID. If the holder has ID 3, its key
    // becomes "4"; the newcomer with ID 4 finds that text taken and gets "04".
    const std::int64_t next = holder + 1;
    database.exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {QString::number(next), holder});

    TableSheet sheet;
    sheet.appendRow(
        row({"ФИО", "Дата", "Группа", "Тренер", "База", "Адрес", "Телефон", "Почта", "Родители", "Место",
             "Свидетельство", "Паспорт", "Школа", "Пред", "Стаж", "Полис", "Договор", "Дело", "Примечание"}));
    sheet.appendRow(row({"Иванова Анна", "05.03.2010", "старшая", "Петрова", "олимп", "ул. Мира, 1", "8 900",
                         "a@b.ru", "Иван", "Москва", "II-МЮ 123", "", "Школа 5", "", "2015", "П-1", "Д-7",
                         "ЛД-3", "примечание \"в кавычках\""}));
    sheet.appendRow(
        {{"Петрова Мария", {}}, {"", QDate(2011, 7, 9)}, {"Новая", {}}, {"Петрова", {}}, {"Стадион", {}}});
    // A row with a bad date is passed over whole: its group must not reach GROUP_SET either.
    sheet.appendRow(row({"Сидорова", "31.02.2010", "Плохая"}));
    // Has to match the group that the row of Петрова Мария adds in this same load, though the case
    // differs.
    sheet.appendRow(row({"Кузнецова Ира", "01.01.2011", "НОВАЯ"}));
    // Repeats a row loaded moments before, so the duplicate test has to see the load's own
    // inserts.
    sheet.appendRow(row({"иванова анна", "05.03.2010"}));
    sheet.appendRow(row({"ОРЛОВА ВЕРА", "01.01.2009"}));
    sheet.appendRow(row({"Смирнова Оля", "02.02.2012"}));
    target.active = true;
    // No means do not stop: the duplicate is skipped and the load goes on. One answer is queued
    // for each of the two duplicates.
    env.prompt.answer(ui::Answer::No).answer(ui::Answer::No);

    const auto result = run(sheet);
    EXPECT_EQ(result.outcome, Outcome::Loaded);
    // Seven rows under the heading, less one bad date and two duplicates.
    EXPECT_EQ(result.loaded, 4);
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Спортспен \"иванова анна\", д/р: 05.03.2010 уже есть в секции  \"Гимнастика\". "
                           "Остановить загрузку?",
                           "Спортспен \"ОРЛОВА ВЕРА\", д/р: 01.01.2009 уже есть в секции  \"Гимнастика\". "
                           "Остановить загрузку?",
                           "Загрузка завершена. Загружено спортсменов: 4"}));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);

    const auto anna = database.queryOne("SELECT * FROM GIRLS WHERE GIRL_NAME = 'Иванова Анна'");
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->text("GIRL_SECTION"), "1");
    EXPECT_EQ(anna->text("GIRL_DOB"), "2010-03-05");
    EXPECT_EQ(anna->text("GIRL_GROUP"), "старшая"); // the sheet's letters, no new group
    EXPECT_EQ(anna->text("GIRL_BASE"), "олимп");
    EXPECT_EQ(anna->text("GIRL_NOTE"), "примечание \"в кавычках\"");
    EXPECT_EQ(anna->text("GIRL_DELO_N"), "ЛД-3");
    EXPECT_EQ(anna->text("GIRL_PASS"), "");
    EXPECT_TRUE(anna->text("GIRL_GRADE").isEmpty());
    EXPECT_TRUE(anna->at(anna->indexOf("GIRL_EXIST")).toBool());
    EXPECT_EQ(anna->at(0).toInt(), next);
    EXPECT_EQ(anna->text("GIRL_KEY"), "0" + QString::number(next));
    // The second athlete's ID is nobody's key, so it is stored without a zero.
    EXPECT_EQ(column("SELECT GIRL_KEY FROM GIRLS WHERE GIRL_NAME = 'Петрова Мария'"),
              QStringList{QString::number(next + 1)});
    EXPECT_EQ(count("GIRLS", "GIRL_NAME = 'Смирнова Оля'"), 2); // another section's athlete is no duplicate

    // Reference rows: the new group once, the coach once, the new base for the club.
    EXPECT_EQ(column("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = '1' ORDER BY GROUP_SET_ID"),
              (QStringList{"Старшая", "Новая"}));
    // A group added by the load takes its own ID as its index.
    EXPECT_EQ(count("GROUP_SET", "GROUP_SET_INDEX = GROUP_SET_ID AND GROUP_SET_NAME = 'Новая'"), 1);
    EXPECT_EQ(column("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = '1'"),
              QStringList{"Петрова"});
    EXPECT_EQ(column("SELECT BASE_CLUB FROM BASE_SET WHERE BASE_SET_NAME = 'Стадион'"), QStringList{"7"});
    EXPECT_EQ(count("BASE_SET"), 2);
    EXPECT_EQ(count("GROUP_SET", "GROUP_SET_NAME = 'Плохая'"), 0);
}

TEST_F(ImportRulesTest, StoppingKeepsWhatWasLoadedAndAFailureKeepsNothing) {
    const TableSheet sheet = TableSheet::fromTexts(
        {{"Первая", "01.01.2010", "Группа А"}, {"ОРЛОВА ВЕРА", "01.01.2009"}, {"Третья", "01.01.2010"}});
    // Yes stops the load at the duplicate in the second row: the first row stays in the database
    // and the third is not reached.
    env.prompt.answer(ui::Answer::Yes);
    const auto stopped = run(sheet);
    EXPECT_EQ(stopped.loaded, 1);
    EXPECT_EQ(env.prompt.messages().last(), "Загрузка завершена. Загружено спортсменов: 1");
    EXPECT_EQ(count("GIRLS", "GIRL_NAME = 'Третья'"), 0);

    // In SQLite, ABORT undoes just the failing INSERT and leaves earlier changes in place. The
    // checks below therefore hold only if the load rolls back as a whole, including the athlete,
    // group and base of the row before.
    database.execScript("CREATE TRIGGER refuse_girl BEFORE INSERT ON GIRLS WHEN NEW.GIRL_NAME = 'Сбой' BEGIN "
                        "SELECT RAISE(ABORT, 'disk full'); END;");
    // Counted after the stopped load, whose one athlete has to stay.
    const int girls = count("GIRLS");
    const auto failed = run(TableSheet::fromTexts(
        {{"Четвёртая", "01.01.2010", "Группа Б", "Тренер Б", "База Б"}, {"Сбой", "01.01.2010"}}));
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_TRUE(env.prompt.messages().last().startsWith("Ошибка "));
    EXPECT_TRUE(env.prompt.messages().last().contains("disk full"));
    EXPECT_EQ(count("GIRLS"), girls);
    EXPECT_EQ(count("GROUP_SET", "GROUP_SET_NAME = 'Группа Б'"), 0);
    EXPECT_EQ(count("BASE_SET", "BASE_SET_NAME = 'База Б'"), 0);
}

} // namespace
