// The club's application in Word, built from the stored competition and the
// participants list, read back from the .docx.
#include "DocumentsFixture.h"

#include "competitions/documents/ApplicationDocument.h"
#include "support/OfficeFiles.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace competitions;
using officefiles::Docx;
using officefiles::DocxParagraph;

namespace {

// The constructor stores one competition with five participations, each there for a case of its
// own: full data, a missing athlete, hardly any data, a key with a leading zero and an unknown
// type. Tests then change single rows before they run the job.
class DocumentsApplicationTest : public competitions_test::DocumentsFixture {
protected:
    DocumentsApplicationTest() {
        // The types of section 1 are stored around one of section 2, which would appear between
        // them if the section were ignored. The last one has no full name.
        insert("TYPE_SET",
               {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Инд"}, {"TYPE_FULLNAME", "Индивидуальная программа"}});
        insert("TYPE_SET", {{"TYPE_SECTION", section2}, {"TYPE_NAME", "Чужой"}});
        insert("TYPE_SET",
               {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Груп"}, {"TYPE_FULLNAME", "Групповые упражнения"}});
        insert("TYPE_SET", {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Пара"}});
        database.exec("UPDATE CLUB SET CLUB_DIR = 'Директорова Дарья Дмитриевна'");
        event = competition("Кубок города", "2024-03-05", "2024-03-07");
        // The second representative has a phone but no name, the third a name but no phone, so
        // both ways of leaving something out can be checked.
        database.exec(
            "UPDATE EVENTS_HEADER SET EVENTS_H_DOCTOR = ?, EVENTS_H_REP_1 = ?, EVENTS_H_REP_TEL_1 = ?, "
            "EVENTS_H_REP_2 = '', EVENTS_H_REP_TEL_2 = '8-999', EVENTS_H_REP_3 = ?, "
            "EVENTS_H_REP_STAT_1 = 'Тренер' WHERE EVENTS_H_KEY = ?",
            {"Сидоров С.С.", "Иванова И.И.", "8-900-111", "Петрова П.П.", event});
        const QString anna =
            athlete("Абрамова Анна",
                    {{"GIRL_DOB", "2013-06-01"}, {"GIRL_GRADE", "I юн"}, {"GIRL_COACH", "Петрова П.П."}});
        const QString vera = athlete("Белова Вера");
        // This key and the next, "12" and "012", are equal as numbers but differ as text. Matching
        // them as numbers could put the wrong athlete into the table.
        const QString twelve = athlete("Двенадцатая Дина", {{"GIRL_KEY", "12"}, {"GIRL_DOB", "2012-01-01"}});
        const QString zero = athlete("Нулевая Нина", {{"GIRL_KEY", "012"}, {"GIRL_DOB", "2010-02-02"}});
        participation(event, anna, {{"EVENT_GROUP", "Инд"}, {"EVENT_PROG", "II юн"}});
        participation(event, "999", {{"EVENT_GROUP", "Инд"}}); // the athlete was deleted
        participation(event, vera, {{"EVENT_GROUP", "Груп"}});
        participation(event, zero, {{"EVENT_GROUP", "Инд"}, {"EVENT_PROG", "КМС"}});
        // No stored type has this name, so the entry appears in none of the tables when all types
        // are printed.
        participation(event, twelve, {{"EVENT_GROUP", "Другой"}});
        // The calls below pass no event key; the state carries it.
        state.EventNumber = event;
    }

    // Runs the job as the dialog would leave the hand-over.
    core::OfficeJob::Result run(const QString& type, const QString& subtitle,
                                std::vector<ParticipantRow> list = {}, bool left = false) {
        // An empty list stands for the stored participants. A test that needs a truly empty one
        // has to call the job itself.
        if (list.empty())
            list = stored(event);
        // The lambda takes the place of the dialog: the choices are written when the job calls it,
        // not before.
        return ApplicationDocument::run(jobsContext(), list, [&] {
            state.ExitReq = left;
            state.ReqType = type;
            state.ReqName = subtitle;
            state.ReqEvent = "Кубке города";
        });
    }
    // Compares the start only and returns the first match, or null if there is none. The pointer
    // is meant for use while d is alive.
    static const DocxParagraph* find(const Docx& d, const QString& start) {
        for (const DocxParagraph* p : d.paragraphs())
            if (p->text.startsWith(start))
                return p;
        return nullptr;
    }
    // Rows count from 1, the header row being 1. A row outside the table makes at() throw, which
    // fails the test instead of reading past the end.
    static QStringList rowTexts(const officefiles::DocxTable& t, int row) {
        QStringList out;
        for (const auto& c : t.rows.at(static_cast<size_t>(row - 1)).cells)
            out << c.text();
        return out;
    }

    QString event;
};

TEST(ApplicationPadding, HalvesGoToTheEvenNumberAndALongNameGetsNone) {
    // The values follow half of 80 minus the length, with halves going to the even number and
    // nothing below zero. Length 5 gives 37.5 and so 38, 7 gives 36.5 and so 36, 79 gives 0.5 and
    // so 0.
    const std::pair<int, int> cases[] = {{0, 40}, {1, 40}, {5, 38}, {7, 36}, {8, 36},
                                         {79, 0}, {80, 0}, {81, 0}, {82, 0}, {120, 0}};
    for (const auto& [length, blanks] : cases)
        EXPECT_EQ(ApplicationDocument::padding(length), blanks) << length;
}

TEST_F(DocumentsApplicationTest, AllTypesGiveANumberedTablePerTypeAndTheSignatureLines) {
    // With "Все" each table is headed by its type's full name, and the subtitle is passed only to
    // show that it has no effect here.
    ASSERT_EQ(run("Все", "не печатается").outcome, core::OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    const Docx d = officefiles::readDocx(document());
    EXPECT_NEAR(d.leftMargin, 42.52, 0.05);
    EXPECT_NEAR(d.rightMargin, 42.52, 0.05);

    // The club's full name stands where no letterhead is stored.
    const DocxParagraph* club = d.paragraphs().front();
    EXPECT_EQ(club->text, "Спортивная школа «Велкора»");
    EXPECT_EQ(club->alignment, "center");
    EXPECT_EQ(club->runs.front().halfPoints, 32);
    EXPECT_TRUE(club->runs.front().bold);
    EXPECT_EQ(club->runs.front().font, "Times New Roman");

    // The team's name is underlined inside 36 blanks on each side, then "_".
    const DocxParagraph* team = find(d, "от команды ");
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->runs.size(), 2u);
    EXPECT_EQ(team->runs[0].text, "от команды ");
    EXPECT_FALSE(team->runs[0].underline);
    // The name has 7 letters, which gives the 36 blanks of the padding table above.
    EXPECT_EQ(team->runs[1].text, QString(36, u' ') + "Велкора" + QString(36, u' ') + "_");
    EXPECT_TRUE(team->runs[1].underline);
    EXPECT_EQ(team->runs[1].halfPoints, 28);
    EXPECT_TRUE(team->runs[1].bold);
    EXPECT_TRUE(d.paragraphTexts().contains("ЗАЯВКА"));
    // The dates stored as ISO text are printed day first, and both appear because the competition
    // ends on a later day.
    EXPECT_TRUE(d.paragraphTexts().contains("на участие в Кубке города 05.03.2024 - 07.03.2024"));

    // One table per named type of the section, in stored order, numbered.
    const QStringList headings = {" 1. Индивидуальная программа", " 2. Групповые упражнения", " 3. "};
    for (const QString& h : headings) {
        const DocxParagraph* p = find(d, h);
        ASSERT_NE(p, nullptr) << h.toStdString();
        // The search matched only the start. The full comparison matters for " 3. ", where nothing
        // may follow because the type has no full name.
        EXPECT_EQ(p->text, h);
        EXPECT_EQ(p->alignment, "left");
        EXPECT_EQ(p->runs.front().halfPoints, 24);
        EXPECT_TRUE(p->runs.front().bold);
    }
    const auto tables = d.tables();
    // Three tables, not four: the type of section 2 is left out.
    ASSERT_EQ(tables.size(), 3u);
    const auto& single = *tables[0];
    // The widths as set, shared where the table comes out shorter.
    ASSERT_EQ(single.grid.size(), 7u);
    EXPECT_NEAR(std::accumulate(single.grid.begin(), single.grid.end(), 0.0), 535, 0.1);
    EXPECT_TRUE(single.borders);
    EXPECT_EQ(rowTexts(single, 1), (QStringList{"№", "ФИО", "Год рождения", "Разряд имеет",
                                                "Выступает по разряду", "ФИО тренера", "Виза врача"}));
    EXPECT_TRUE(single.rows[0].heading);
    EXPECT_NEAR(single.rows[0].height, 20, 0.01);
    // Sized by the stored participations of the type; the deleted athlete's
    // row stays empty at the end, the numbering has no gap, "012" is not "12".
    ASSERT_EQ(single.rows.size(), 4u);
    // Only the year of the birth date is printed. The fourth column comes from the athlete's own
    // grade, the fifth from the participation, and the doctor's column is left blank.
    EXPECT_EQ(rowTexts(single, 2),
              (QStringList{"1", "Абрамова Анна", "2013", "I юн", "II юн", "Петрова П.П.", ""}));
    // Stored after the deleted athlete's entry, yet numbered 2, since that entry takes no number.
    // The year 2010 belongs to key "012"; key "12" would give 2012.
    EXPECT_EQ(rowTexts(single, 3), (QStringList{"2", "Нулевая Нина", "2010", "", "КМС", "", ""}));
    EXPECT_EQ(rowTexts(single, 4), QStringList(7, QString()));
    for (const auto& row : single.rows)
        EXPECT_TRUE(row.cantSplit);
    // cell() counts rows and columns from 1, unlike the rows vector: (1, 2) is the name column's
    // header and (2, 2) the first athlete's name.
    EXPECT_EQ(single.cell(1, 2).paragraphs[0].alignment, "center");
    EXPECT_EQ(single.cell(2, 2).paragraphs[0].alignment, "left");
    EXPECT_EQ(single.cell(2, 3).paragraphs[0].alignment, "center");
    EXPECT_EQ(single.cell(2, 4).paragraphs[0].alignment, "center");
    EXPECT_EQ(single.cell(2, 5).paragraphs[0].alignment, "left");
    EXPECT_EQ(single.cell(2, 2).paragraphs[0].runs.front().halfPoints, 28);
    EXPECT_EQ(single.cell(1, 2).paragraphs[0].runs.front().halfPoints, 20);
    EXPECT_EQ(single.cell(4, 7).verticalAlignment, "center");
    // An athlete stored with a name alone still gets a numbered row, with the missing values left
    // empty.
    EXPECT_EQ(rowTexts(*tables[1], 2), (QStringList{"1", "Белова Вера", "", "", "", "", ""}));
    EXPECT_EQ(tables[1]->rows.size(), 2u);
    EXPECT_EQ(tables[2]->rows.size(), 1u) << "a type without participants: the header row alone";

    // The lines to be signed.
    const QStringList texts = d.paragraphTexts();
    EXPECT_TRUE(texts.contains("К соревнованиям допущено " + QString(46, u'_') + " человек"));
    const DocxParagraph* doctor = find(d, "Врач  /");
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->text, "Врач  /" + QString(43, u'_') + "/ /Сидоров С.С./");
    // The closing slash belongs to the underlined run together with the name, while the start of
    // the line is a run without underline.
    EXPECT_EQ(doctor->runs.back().text, "Сидоров С.С./");
    EXPECT_TRUE(doctor->runs.back().underline);
    EXPECT_FALSE(doctor->runs.front().underline);
    EXPECT_EQ(doctor->runs.front().halfPoints, 24);
    // indexOf gives -1 when the heading is missing; the check below stops the test before mid()
    // would take lines from the wrong place.
    const int reps = static_cast<int>(texts.indexOf("Представители команды:"));
    ASSERT_GE(reps, 0);
    // Name and phone are joined without a blank, and a name without a phone stands alone. The
    // stored "Тренер" does not appear in these lines.
    EXPECT_EQ(texts.mid(reps + 1, 4), (QStringList{"Иванова И.И.тел.8-900-111", "Петрова П.П.", "",
                                                   "Судья (ФИО, полностью) /" + QString(21, u'_') + " / " +
                                                       QString(16, u'_') + " / категория"}))
        << "an empty representative has no line, even with a phone";
    const DocxParagraph* director = find(d, "Ген. директор (организации)  /");
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->text,
              "Ген. директор (организации)  /" + QString(27, u'_') + " //Директорова Дарья Дмитриевна/");
    EXPECT_TRUE(director->runs.back().underline);
}

TEST_F(DocumentsApplicationTest, AChosenTypeGivesOneTableUnderTheSubtitleBelowTheLetterhead) {
    // Storing a letterhead replaces the club's printed name at the top, and the missing director
    // leaves a line to fill in by hand.
    database.exec("UPDATE CLUB SET CLUB_HEADER = ?, CLUB_DIR = NULL", {letterhead()});
    // With equal start and end the date is printed once, as checked below.
    database.exec("UPDATE EVENTS_HEADER SET EVENTS_H_DOCTOR = NULL, EVENTS_H_DATE_TO = EVENTS_H_DATE_FROM");
    // For a chosen type the heading is the subtitle from the dialog, not the type's stored full
    // name.
    ASSERT_EQ(run("Инд", "Индивидуальная (девочки)").outcome, core::OfficeJob::Outcome::HandedOver);
    const Docx d = officefiles::readDocx(document());
    EXPECT_NEAR(d.topMargin, 28.35, 0.05);
    EXPECT_NEAR(d.leftMargin, 42.52, 0.05);
    const auto paragraphs = d.paragraphs();
    EXPECT_EQ(paragraphs[0]->floatingPictures, 1);
    // The picture's paragraph and nine empty ones: ten paragraph marks.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(paragraphs[static_cast<size_t>(i)]->text, "") << i;
    // Index 0 is the picture and 1 to 9 are empty, so the title follows at once and no club name
    // stands between them.
    EXPECT_EQ(paragraphs[10]->text, "ЗАЯВКА");
    const QByteArray xml = officefiles::zipPart(document(), "word/document.xml");
    // Offsets in the file are in EMU, 12700 to a point: 40 points make 508000 and 25 make 317500.
    // The minus sign moves the picture left and up.
    EXPECT_TRUE(xml.contains("<wp:posOffset>-508000</wp:posOffset>")) << "40 pt left of the column";
    EXPECT_TRUE(xml.contains("<wp:posOffset>-317500</wp:posOffset>")) << "25 pt above the paragraph";

    EXPECT_TRUE(d.paragraphTexts().contains("на участие в Кубке города 05.03.2024"));
    EXPECT_NE(find(d, "Индивидуальная (девочки)"), nullptr) << "the subtitle without a number";
    const auto tables = d.tables();
    ASSERT_EQ(tables.size(), 1u);
    // The header row and three entries, one of them the deleted athlete's, which still takes up a
    // row.
    EXPECT_EQ(tables[0]->rows.size(), 4u) << "sized for the three entries of the type";
    // Without a stored name 25 underscores take its place; the slashes stay.
    EXPECT_EQ(find(d, "Врач  /")->text, "Врач  /" + QString(43, u'_') + "/ /" + QString(25, u'_') + "/");
    EXPECT_EQ(find(d, "Ген. директор")->runs.back().text, QString(25, u'_') + "/");
}

TEST_F(DocumentsApplicationTest, EarlyEndsBuildNothing) {
    // The dialog left without the order to build.
    EXPECT_EQ(run("Инд", "", {}, true).outcome, core::OfficeJob::Outcome::Skipped);
    // Leaving the dialog ends without a word, whereas the missing type below gives a warning. Both
    // are Skipped, so only the prompt tells them apart.
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    // A chosen type nobody in the list has.
    EXPECT_EQ(run("Пара", "").outcome, core::OfficeJob::Outcome::Skipped);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text,
              "Спортсмены с указанным типом программы (Пара) в списке участников отсутствуют!");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    // A competition deleted meanwhile.
    const auto list = stored(event);
    // The list was read while the competition still existed and is passed in, so the failure comes
    // from the job's own look at the header.
    database.exec("DELETE FROM EVENTS_HEADER");
    EXPECT_EQ(run("Все", "", list).outcome, core::OfficeJob::Outcome::Failed);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 3021.")) << env.prompt.last().text.toStdString();
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    // Holds for all three runs: none of them opened a document.
    EXPECT_TRUE(env.shell.opened.isEmpty());
}

TEST_F(DocumentsApplicationTest, ALongClubNameStandsWithoutPadding) {
    // Set in the state, not in the database, since the team line takes the name from there. At 100
    // letters it is past the 80 that leave room for blanks.
    state.ClubName = QString(100, u'Щ');
    ASSERT_EQ(run("Инд", "").outcome, core::OfficeJob::Outcome::HandedOver);
    const Docx d = officefiles::readDocx(document());
    const DocxParagraph* team = find(d, "от команды ");
    ASSERT_NE(team, nullptr);
    // The closing underscore stays even when there is no padding.
    EXPECT_EQ(team->runs.back().text, QString(100, u'Щ') + "_");
}

TEST_F(DocumentsApplicationTest, WithoutTypesOneTableListsTheEntriesWithoutAType) {
    // The type of section 2 stays in the table, so "no types" is judged by section and not by an
    // empty table.
    database.exec("DELETE FROM TYPE_SET WHERE TYPE_SECTION = '1'");
    // The entries from the constructor all name a type; this is the only one with an empty one.
    participation(event, athlete("Яковлева Ольга", {{"GIRL_GRADE", "КМС"}}), {{"EVENT_GROUP", ""}});
    ASSERT_EQ(run("Все", "Многоборье").outcome, core::OfficeJob::Outcome::HandedOver);
    const Docx d = officefiles::readDocx(document());
    // With no types to head the tables, the subtitle is printed even for "Все".
    EXPECT_NE(find(d, "Многоборье"), nullptr);
    const auto tables = d.tables();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]->rows.size(), 7u) << "a row per entry";
    // The five older entries and this one give six rows below the header, but only the entry
    // without a type is filled in; the rest stay blank.
    EXPECT_EQ(rowTexts(*tables[0], 2), (QStringList{"1", "Яковлева Ольга", "", "КМС", "", "", ""}));
    EXPECT_EQ(rowTexts(*tables[0], 3), QStringList(7, QString()));
}

TEST_F(DocumentsApplicationTest, AnEmptyListGivesTablesOfTheHeaderRow) {
    database.exec("DELETE FROM EVENTS");
    std::vector<ParticipantRow> none;
    // Calls the job directly, because run() would replace the empty list with the stored one.
    const auto result = ApplicationDocument::run(jobsContext(), none, [&] {
        state.ExitReq = false;
        state.ReqType = "Все";
    });
    ASSERT_EQ(result.outcome, core::OfficeJob::Outcome::HandedOver);
    const Docx d = officefiles::readDocx(document());
    const auto tables = d.tables();
    // One table for each type of section 1. For "Все" an empty list is no reason to stop, unlike a
    // chosen type that nobody has.
    ASSERT_EQ(tables.size(), 3u);
    for (const auto* t : tables)
        EXPECT_EQ(t->rows.size(), 1u);
}

} // namespace
