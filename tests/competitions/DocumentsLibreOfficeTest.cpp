// LibreOffice opens each competition document, and its texts are found in its
// PDF: the four documents go through one conversion.
#include "DocumentsFixture.h"

#include "competitions/documents/ApplicationDocument.h"
#include "competitions/documents/CompetitionCard.h"
#include "competitions/documents/FerrandolList.h"
#include "competitions/documents/ResultCard.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace competitions;

namespace {

class DocumentsLibreOfficeTest : public competitions_test::DocumentsFixture {};

TEST_F(DocumentsLibreOfficeTest, EveryDocumentOpensAndShowsItsTexts) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    insert("TYPE_SET",
           {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Инд"}, {"TYPE_FULLNAME", "Индивидуальная программа"}});
    // The header image goes in as a bound value because it is binary; the other values are plain
    // text in the statement.
    database.exec("UPDATE CLUB SET CLUB_CITY = 'Казань', CLUB_DIR = 'Директорова Д.Д.', CLUB_HEADER = ?",
                  {letterhead()});
    const QString event = competition("Кубок города", "2024-03-05", "2024-03-07", "1", "Городские", "Казань");
    // No WHERE is needed: the competition just added is the only row.
    database.exec(
        "UPDATE EVENTS_HEADER SET EVENTS_H_DOCTOR = 'Сидоров С.С.', EVENTS_H_REP_1 = 'Иванова И.И.', "
        "EVENTS_H_REP_TEL_1 = '8-900'");
    const QString anna = athlete(
        "Абрамова Анна", {{"GIRL_DOB", "2013-06-01"}, {"GIRL_GRADE", "КМС"}, {"GIRL_COACH", "Петрова П.П."}});
    participation(event, anna,
                  {{"EVENT_GROUP", "Инд"},
                   {"EVENT_V1", "Мяч"},
                   {"EVENT_BALL_V1", "9.50"},
                   {"EVENT_BALL", "9.50"},
                   {"EVENT_RES", "1"},
                   {"EVENT_SUB_GROUP", "A"}});
    // The application gets no competition key as an argument, unlike the card below, so the key
    // has to be in the state before the run.
    state.EventNumber = event;
    const auto list = stored(event);

    const QString folder = env.path(QStringLiteral("lo"));
    QDir().mkpath(folder);
    QStringList files;
    // Copies the document handed over last, so it must be called straight after its run, before
    // the next one replaces it. QFile::copy does not overwrite, so each name has to be new; its
    // base name is also the key looked up in the expected texts.
    const auto keep = [&](const char* name) {
        const QString copy = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(document(), copy)) << name;
        files << copy;
    };
    // The callback stands in for the request dialog and leaves the choices in the state. ReqEvent
    // is put into the sentence as given, which is why the expected text reads "на участие в Кубке
    // города" although the stored name is "Кубок города".
    ASSERT_EQ(ApplicationDocument::run(jobsContext(), list,
                                       [&] {
                                           state.ExitReq = false;
                                           state.ReqType = "Все";
                                           state.ReqEvent = "Кубке города";
                                       })
                  .outcome,
              core::OfficeJob::Outcome::HandedOver);
    keep("application.docx");
    ASSERT_EQ(CompetitionCard::run(jobsContext(), event, list).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("card.docx");
    // The result card is built from these values alone, without the database; that is why its end
    // date can be 05.03.2024 while the stored competition ends on 07.03.2024.
    ResultCardValues result;
    result.head = {
        state.ClubFullName, "Кубок города", "Гимнастика", "05.03.2024", "05.03.2024", "Казань", ""};
    result.athlete = "Абрамова Анна";
    result.place = "1";
    result.kinds = {"Мяч", "", "", ""};
    result.notes = {"потеря предмета", "", "", ""};
    ASSERT_EQ(ResultCard::run(result).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("result.docx");
    ASSERT_EQ(FerrandolList::run(database, state.ClubName, list, ui::Icon::Critical).outcome,
              core::OfficeJob::Outcome::HandedOver);
    keep("ferrandol.xlsx");

    const QString log = libreoffice::convert(folder, QStringLiteral("pdf"), files);
    // Some texts are derived rather than stored as such: "Индивидуальная программа" is the full
    // name of the type "Инд", 2013 comes from the birth date 2013-06-01, and "(9.50)" is the score
    // of the first apparatus in brackets.
    const QMap<QString, QStringList> expected = {
        {"application",
         {"ЗАЯВКА", "от команды Велкора_", "на участие в Кубке города 05.03.2024 - 07.03.2024",
          "Индивидуальная программа", "Год рождения", "Абрамова Анна", "Петрова П.П.",
          "Представители команды:", "Иванова И.И.тел.8-900", "Сидоров С.С./", "Директорова Д.Д./"}},
        {"card",
         {"Спортивная школа «Велкора»", "Дата соревнования:", "с 05.03.2024 по 07.03.2024", "Городские",
          "Список участников:", "Абрамова Анна", "(9.50)"}},
        {"result", {"Абрамова Анна", "Место:", "Результаты по видам:", "Замечания", "потеря предмета"}},
        {"ferrandol", {"ФИО", "Подгруппа", "Абрамова Анна", "2013", "Казань", "Велкора", "КМС"}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString pdf = QDir(folder).filePath(it.key() + QStringLiteral(".pdf"));
        // Without the PDF there is no text to search, so the test stops here and prints the
        // conversion log. The texts below use EXPECT, so one run reports each one that is missing.
        ASSERT_TRUE(QFileInfo::exists(pdf)) << it.key().toStdString() << "\n" << log.toStdString();
        officefiles::keepForInspection(pdf,
                                       QStringLiteral("competition-") + it.key() + QStringLiteral(".pdf"));
        const QString text = libreoffice::textOfPdf(pdf);
        for (const QString& t : it.value())
            EXPECT_TRUE(libreoffice::containsFolded(text, t))
                << it.key().toStdString() << ": " << t.toStdString() << "\n"
                << text.toStdString();
    }
}

} // namespace
