// LibreOffice opens each report, and its texts are found in its PDF: the five
// documents go through one conversion.
#include "ReportsFixture.h"

#include "reports/CompetitionsReport.h"
#include "reports/MainDataReport.h"
#include "reports/OrdersReport.h"
#include "reports/PaymentsReport.h"
#include "reports/WordCard.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace reports_test;

namespace {

// Adds nothing to the fixture; it gives the test a suite name of its own.
class ReportsLibreOfficeTest : public ReportsFixture {};

} // namespace

// Runs the five reports over the same two athletes, copies each document aside, converts the
// copies in one call and searches the text of each PDF. The base name ties the steps together:
// card.docx becomes card.pdf and is looked up under the key "card", so a name given to keep and
// its key must agree.
TEST_F(ReportsLibreOfficeTest, EveryReportOpensAndShowsItsTexts) {
    // Checked before anything is built, so a machine without the tools reports a skip and not a
    // failure.
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    // Stored values are not expected as they stand: the grade "КМС" with the date 2026-01-31 is
    // looked for as "КМС до 31.01.2026".
    const auto anna = addGirl(QStringLiteral("Иванова Анна"), {{"GIRL_PHOTO", photoBitmap()},
                                                               {"GIRL_KMS", "12 от 01.02.2020"},
                                                               {"GIRL_GRADE", "КМС"},
                                                               {"GIRL_GDADE_DATE", "2026-01-31"},
                                                               {"GIRL_EXIST", 0}});
    // She has no photo, event, order or payment, yet her name is looked for in four of the five
    // PDFs: an athlete with nothing to show must still be listed.
    addGirl(QStringLiteral("Борисова Вера"));
    addRow("EVENTS", {{"EVENT_PARENT", QString::number(anna)},
                      {"EVENT_NAME", "Весенний кубок"},
                      {"EVENT_DATE", "2015-03-05"},
                      {"EVENT_TO", "2015-03-07"}});
    addRow("ORDERS", {{"ORDER_PARENT", QString::number(anna)},
                      {"ORDER_TYPE_IND", 0},
                      {"ORDER_TYPE", "Зачисление"},
                      {"ORDER_NUMBER", "3"},
                      {"ORDER_DATE", "2019-09-01"}});
    addRow("PAYMENTS", {{"PAYMENT_PARENT", QString::number(anna)},
                        {"PAYMENT_YEAR", 2024},
                        {"PAYMENT_MONTH", "Май"},
                        {"PAYMENT_TOPAY", 900.0}});
    // Set before the first input(), which hands the state to the reports.
    state.ShowOrders = 1;

    const QString folder = env.path(QStringLiteral("lo"));
    QDir().mkpath(folder);
    QStringList files;
    // document() gives the last document handed over, so keep must directly follow the run it
    // belongs to. QFile::copy doesn't overwrite, so each name can be used once.
    const auto keep = [&](const char* name) {
        const QString copy = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(document(), copy)) << name;
        files << copy;
    };
    // The one answer queued here comes before the card; the four workbooks run with nothing
    // further queued.
    answer(ui::Answer::Yes);
    // An assertion, because after a failed run keep would have no new document to copy.
    ASSERT_EQ(reports::WordCard::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("card.docx");
    ASSERT_EQ(reports::MainDataReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("main.xlsx");
    ASSERT_EQ(reports::OrdersReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("orders.xlsx");
    ASSERT_EQ(reports::CompetitionsReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("competitions.xlsx");
    ASSERT_EQ(reports::PaymentsReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("payments.xlsx");

    const QString log = libreoffice::convert(folder, QStringLiteral("pdf"), files);
    // (The joined dates wrap inside their narrow cell, so the PDF's text order
    // splits them; the cell itself is checked where the card is read back.)
    const QMap<QString, QStringList> expected = {
        {"card",
         {"Спортивная школа «Велкора»", "Иванова Анна", "Борисова Вера", "КМС, Приказ: 12 от 01.02.2020",
          "Участие в соревнованиях:", "Весенний кубок", "Медицинская справка:"}},
        {"main", {"ФИО", "Дата рождения", "Иванова Анна", "КМС до 31.01.2026", "Отчислен", "МС Подтв."}},
        // The blocks open folded: the athlete rows show.
        {"orders", {"№", "ФИО", "Иванова Анна", "Борисова Вера"}},
        {"competitions", {"ФИО", "Иванова Анна", "Борисова Вера"}},
        {"payments", {"ФИО", "Иванова Анна", "Борисова Вера"}},
    };
    // QMap goes through its keys in sorted order, so "competitions" is checked before "main",
    // whatever the order of the runs.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString pdf = QDir(folder).filePath(it.key() + QStringLiteral(".pdf"));
        // Without the PDF there is no text to search, so the test stops here and prints the
        // converter's log.
        ASSERT_TRUE(QFileInfo::exists(pdf)) << it.key().toStdString() << "\n" << log.toStdString();
        officefiles::keepForInspection(pdf, QStringLiteral("report-") + it.key() + QStringLiteral(".pdf"));
        const QString text = libreoffice::textOfPdf(pdf);
        // Expectations, not assertions: one run names every text that is absent.
        for (const QString& t : it.value())
            EXPECT_TRUE(libreoffice::containsFolded(text, t))
                << it.key().toStdString() << ": " << t.toStdString() << "\n"
                << text.toStdString();
    }
}
