// A real office program opens the journal and shows its texts.
#include "AttendanceFixture.h"

#include "attendance/JournalMonth.h"
#include "attendance/JournalSheet.h"
#include "support/LibreOffice.h"

#include <QDir>

namespace attendance_test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SheetLibreOfficeTest : public AttendanceFixture {};

TEST_F(SheetLibreOfficeTest, JournalOpensWithItsTitleRowsTotalsAndLegend) {
    // Skipped rather than failed, since the test depends on programs that a machine may not have.
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    attendance::JournalMonth month(2, 2024, 29);
    month.addRow("1", "Анна Иванова", std::vector<bool>(29, false));
    // This athlete is shaded on all 29 days and still carries a mark on the 3rd.
    month.addRow("2", "Ёлкина Вера", std::vector<bool>(29, true));
    month.loadMark(0, 1, 0);
    month.loadMark(0, 2, 1);
    month.loadMark(1, 3, 3);
    const auto values =
        attendance::JournalSheet::of(month, "Февраль", "2024", "Художественная гимнастика", "Старшая");
    ASSERT_EQ(attendance::JournalSheet::run(values).outcome, core::OfficeJob::Outcome::HandedOver);
    const QString folder = env.path("pdf");
    QDir().mkpath(folder);
    // The converter's output goes into a log so that an empty result can be explained in the
    // failure message.
    QString log;
    const QString text = libreoffice::pdfText(document(), folder, &log);
    ASSERT_FALSE(text.isEmpty()) << log.toStdString();
    // The texts are looked for one by one in the PDF's text, so their order and place on the page
    // are not checked here.
    for (const char* t :
         {"Журнал посещений за Февраль 2024г.", "Секция: Художественная гимнастика", "Группа: Старшая",
          "Спортсмен", "Анна Иванова", "Ёлкина Вера", "Итого посещений:", "Посещение", "Болезнь",
          "Уважительная причина", "Без уважительной причины", "Не действующие (по датам приказов)"})
        EXPECT_TRUE(libreoffice::containsFolded(text, QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace attendance_test
