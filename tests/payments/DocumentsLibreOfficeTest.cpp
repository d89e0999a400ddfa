// LibreOffice opens the two statements and the register, and their texts
// and totals are found in their PDFs: the three go through one conversion.
#include "DocumentsFixture.h"

#include "payments/documents/ExcelStatement.h"
#include "payments/documents/PaymentRegister.h"
#include "payments/documents/WordStatement.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

using namespace payments_test;

namespace {

class DocumentsLibreOfficeTest : public DocumentsFixture {};

} // namespace

TEST_F(DocumentsLibreOfficeTest, StatementsAndRegisterOpenAndShowTheirTextsAndTotals) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    const QString anna = addGirl("1", "Антонова Анна");
    const QString vera = addGirl("1", "Борисова Вера");
    // Month indexes count from 0: 11 is December, 0 is January. December adds up to 1500.5 +
    // 250.25 = 1750.75, Anna to 1500.5 + 1000 = 2500.50 and both athletes to 2750.75, the sums
    // looked for in the register's PDF.
    addPayment(anna, 2024, 11, nullptr, 1500.5);
    addPayment(anna, 2025, 0, nullptr, 1000.0);
    addPayment(vera, 2024, 11, nullptr, 250.25);

    const QString folder = env.path(QStringLiteral("lo"));
    QDir().mkpath(folder);
    QStringList files;
    // document() gives only the last document handed over, so each copy has to be made right after
    // its run() and before the next. The base name given here is also the key of the expected
    // texts and the name of the PDF.
    const auto keep = [&](const char* name) {
        const QString copy = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(document(), copy)) << name;
        files << copy;
    };
    // ASSERT stops the test here: after a run that handed nothing over, document() would be empty
    // or still name the document before it.
    ASSERT_EQ(payments::WordStatement::run(sampleStatement()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("word.docx");
    ASSERT_EQ(payments::ExcelStatement::run(sampleStatement()).outcome, core::OfficeJob::Outcome::HandedOver);
    keep("excel.xlsx");
    payments::PaymentRegister::Request request;
    request.sectionKey = "1";
    request.sectionName = state.SectionNAME;
    // Both ends are a month index from 0 and a year, and the period crosses the year's end: {10,
    // 2024} is November 2024 and {1, 2025} is February 2025, as the register's heading has to say.
    request.period = {{10, 2024}, {1, 2025}};
    ASSERT_EQ(payments::PaymentRegister::run(database, request).outcome,
              core::OfficeJob::Outcome::HandedOver);
    keep("register.xlsx");

    const QString log = libreoffice::convert(folder, QStringLiteral("pdf"), files);
    const QMap<QString, QStringList> expected = {
        {"word",
         {"Спортивная школа «Велкора»", "Художественная гимнастика", "Оплата за Март 2024 г.",
          "Группа:", "Примечания", "Анна", "-500.00", "+12.50", "1512.50", "в рассрочку"}},
        // The balance total is a net debt: red, without its minus sign.
        {"excel",
         {"Оплата за Март 2024г.", "Секция: Художественная гимнастика", "База  : Зал", "Долг",
          "Итого:", "3000.00", "2512.50", "487.50", "-500.00", "12.50"}},
        {"register",
         {"Секция: Художественная гимнастика", "База:   Все", "Период: Ноябрь 2024г. - Февраль 2025г.",
          "Декабрь 2024", "Январь 2025", "Антонова Анна", "Борисова Вера", "Итого:", "1750.75", "2750.75",
          "2500.50"}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString pdf = QDir(folder).filePath(it.key() + QStringLiteral(".pdf"));
        // There is no text to search without the PDF, so the test ends at the first one missing
        // and prints the log of the conversion.
        ASSERT_TRUE(QFileInfo::exists(pdf)) << it.key().toStdString() << "\n" << log.toStdString();
        officefiles::keepForInspection(pdf, QStringLiteral("payments-") + it.key() + QStringLiteral(".pdf"));
        const QString text = libreoffice::textOfPdf(pdf);
        for (const QString& t : it.value())
            EXPECT_TRUE(libreoffice::containsFolded(text, t))
                << it.key().toStdString() << ": " << t.toStdString() << "\n"
                << text.toStdString();
    }
}
