/*
 * Takes orders from the editor's values or the saved rows to a Word file, then reads that file
 * back and checks its paragraphs, tables and formatting. Most tests save orders through the
 * fixture's database, call one of the make operations with the returned keys, and compare the
 * outcome, the questions asked and the files opened. The recorders in env keep everything from the
 * start of a test, so a later step must clear them or count on from what is there. Two tests go
 * below the operations: one runs the document builder inside a job to watch its wait box, the
 * other checks the text rules of combined orders without a document.
 */
#include "OrderDocumentFixture.h"

#include "orders/OrderDocuments.h"
#include "orders/documents/CombinedOrders.h"

#include "core/frmWait.h"

#include "support/LibreOffice.h"

#include <QDir>
#include <QFileInfo>

using core::OfficeJob;
using officefiles::Docx;
using orders::CombinedOrders;
using orders::OrderDocuments;

namespace {

// The operations the order windows call, over saved orders in the data file;
// each test's documents go to a temporary folder of its own.
class OrderDocumentsTest : public OrderDocumentFixture {
protected:
    // The old TMPDIR is read in the initializer, before the body overwrites it. env belongs to the
    // base fixture, so its home folder exists by then. QDir::tempPath follows TMPDIR on Unix,
    // which is what moves the documents.
    OrderDocumentsTest() : m_oldTmp(qgetenv("TMPDIR")) { qputenv("TMPDIR", env.home().toLocal8Bit()); }
    ~OrderDocumentsTest() override {
        // qgetenv gives the same empty array for an unset and for an empty variable, so both end
        // up unset here.
        if (m_oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    // Stores the order under the section with the lowest SECTION_ID and returns the key saveNew
    // gave it. The register operations take their selected and ticked orders by such keys.
    QString save(orders::SavedOrderHeader h, const std::vector<core::SavedOrderRow>& rows) {
        const QString section =
            database.scalar("SELECT SECTION_KEY FROM SECTIONS ORDER BY SECTION_ID LIMIT 1").toString();
        return orders::SavedOrders(database).saveNew(h, rows, section).key;
    }
    // Each paragraph is a pair of its text and its athletes. The date and signature are set over
    // whatever the fixture's header() put there.
    QString save(int kind, const QString& number, const QDate& date, const QString& signName,
                 const std::vector<std::pair<QString, std::vector<Athlete>>>& paragraphs) {
        orders::SavedOrderHeader h = header(kind, number);
        h.date = date;
        h.signName = signName;
        return save(h, rowsOf(paragraphs));
    }
    // Reads the document last opened and expects it to be the first of the test, so after a second
    // hand-over the file must be read directly. The prompt's messages are printed on failure
    // because a refused or failed document explains itself there. EXPECT is used since ASSERT
    // cannot return from a function with a result, and the empty check keeps back() off an empty
    // list.
    Docx handedOver() {
        EXPECT_EQ(env.shell.opened.size(), 1) << env.prompt.messages().join("; ").toStdString();
        if (env.shell.opened.isEmpty())
            return {};
        return officefiles::readDocx(env.shell.opened.back());
    }

    // Printed as 01.09.2026; day.addDays(1) gives the 02.09.2026 used where dates must differ.
    const QDate day{2026, 9, 1};

private:
    QByteArray m_oldTmp;
};

TEST_F(OrderDocumentsTest, EditorDocumentAsksFirstAndPrintsTheOrderAsShown) {
    // The number has a blank on each side, and the file name expected below has it trimmed to 12.
    // The subject differs from anything stored, so finding it in the document shows that the
    // values passed in are printed, not a saved order.
    orders::SavedOrderHeader h = header(0, " 12 ");
    h.subject = "О зачислении в школу (не сохранено)";
    const auto rows = rowsOf({{"Зачислить в школу:", {{"Иванову Анну", "05.03.2014", "б/р"}}}});

    // With No, the operation ends as Cancelled and nothing reaches the shell, so the single file
    // counted after the Yes below can come from the second call alone.
    env.prompt.answer(ui::Answer::No);
    EXPECT_EQ(OrderDocuments::makeEditorDocument(database, h, rows).outcome, OfficeJob::Outcome::Cancelled);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text, QString("Сформировать приказ в Word?"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Question);
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(env.shell.opened.isEmpty());

    env.prompt.answer(ui::Answer::Yes);
    EXPECT_EQ(OrderDocuments::makeEditorDocument(database, h, rows).outcome, OfficeJob::Outcome::HandedOver);
    const Docx doc = handedOver();
    EXPECT_EQ(QFileInfo(env.shell.opened.back()).fileName(), QString("Приказ № 12 от 01.09.2026.docx"));
    EXPECT_GE(indexOf(doc, "от 01.09.2026 № 12"), 0);
    EXPECT_GE(indexOf(doc, "О зачислении в школу (не сохранено)"), 0);
    // A lone athlete follows a row of no height, which keeps her with the signature.
    EXPECT_EQ(doc.tables().at(0)->cell(2, 2).text(), QString("Иванову Анну"));
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDH").toInt(), 0); // nothing was stored
}

TEST_F(OrderDocumentsTest, RegisterDocumentOfOneSavedOrder) {
    // The two orders have different numbers and paragraph texts, so the checks below can tell
    // which of them was printed.
    const QString enrolment =
        save(0, "5", day, "Петрова А.А.", {{"Зачислить в школу:", {{"Иванову Анну", "05.03.2014", "б/р"}}}});
    const QString ticked =
        save(4, "9", day, "Петрова А.А.", {{"Присвоить:", {{"Орловой Вере", "01.01.2012", "б/р"}}}});
    // One tick on another order changes nothing: the selected order is printed.
    EXPECT_EQ(OrderDocuments::makeRegisterDocument(database, enrolment, {ticked}).outcome,
              OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(env.prompt.asked.isEmpty()); // the register asked its own question before
    const Docx doc = handedOver();
    EXPECT_GE(indexOf(doc, "от 01.09.2026 № 5"), 0);
    EXPECT_GE(indexOf(doc, "1. Зачислить в школу:"), 0);
    EXPECT_EQ(indexOf(doc, "1. Присвоить:"), -1);
}

TEST_F(OrderDocumentsTest, CombinedDocumentOfThreeKinds) {
    // Each caption is unique to its kind, so the first paragraph of a combined document shows
    // which order supplied its head.
    database.exec("UPDATE ORDER_SET SET ORDER_SET_CAPTION = 'Шапка зачисления' WHERE ORDER_SET_INDEX = 0");
    database.exec("UPDATE ORDER_SET SET ORDER_SET_CAPTION = 'Шапка присвоения' WHERE ORDER_SET_INDEX = 4");
    // The three orders share number 7 and one date, without which they could not be combined.
    // Their signatures differ, so the signature table shows whose was taken.
    const QString enrolment =
        save(0, "7", day, "Иванов И.И.",
             {{"Зачислить в группу НП-1:",
               {{"Иванову Анну", "05.03.2014", "б/р"}, {"Сидорову Олю", "11.12.2013", "б/р"}}}});
    const QString award = save(4, "7", day, "Петров П.П.",
                               {{"Присвоить III юн:", {{"Орловой Вере", "01.01.2012", "б/р"}}},
                                {"Присвоить II юн:", {{"Зайцевой Зое", "02.02.2011", "III юн"}}}});
    const QString confirmation = save(5, "7", day, "Сидоров С.С.",
                                      {{"Подтвердить I юн:", {{"Лисицыной Лизе", "03.03.2010", "I юн"}}}});
    // Differs from the others in number, date and text. It is later passed as the selected order
    // without being ticked, and none of the three may then appear.
    const QString other =
        save(2, "8", day.addDays(1), "Другой Д.Д.", {{"Перевести:", {{"Мухиной Маше", "", "б/р"}}}});

    // The selected order heads the document when it is ticked.
    ASSERT_EQ(OrderDocuments::makeRegisterDocument(database, award, {enrolment, award, confirmation}).outcome,
              OfficeJob::Outcome::HandedOver);
    Docx doc = handedOver();
    EXPECT_EQ(doc.paragraphs().at(0)->text, QString("Шапка присвоения"));
    const QStringList texts = doc.paragraphTexts();
    // The place of the number line; the formatting checks below count their paragraphs from it.
    const qsizetype number = texts.indexOf("от 01.09.2026 № 7");
    ASSERT_GE(number, 0);
    const QString subject = "О зачислении  в школу, присвоении разрядов";
    const QString basis = CombinedOrders::basis();
    // Joined with bars, two empty paragraphs between two texts show as "|||". The eleven
    // paragraphs are therefore the number line at offset 0, the subject at 3, the basis at 6, the
    // first heading at 9 and its first item at 10.
    EXPECT_EQ(texts.mid(number, 11).join('|'), "от 01.09.2026 № 7|||" + subject + "|||" + basis +
                                                   "|||1. Зачислить в школу:|1.1. Зачислить в группу НП-1:");
    const auto& s = *doc.paragraphs()[static_cast<size_t>(number + 3)];
    EXPECT_EQ(s.alignment, QString("left"));
    EXPECT_TRUE(s.runs.at(0).bold);
    // Sizes are in half-points, so 24 is 12 pt.
    EXPECT_EQ(s.runs.at(0).halfPoints, 24);
    EXPECT_FALSE(doc.paragraphs()[static_cast<size_t>(number + 6)]->runs.at(0).bold); // the basis
    // The spaced-out verb belongs to the document of a single order; a combined one goes from the
    // basis straight to the numbered headings.
    EXPECT_EQ(texts.indexOf("П Р И К А З Ы В А Ю"), -1);
    // Sections are numbered through the document and items restart in each, so the award's two
    // paragraphs become 2.1 and 2.2. Kinds 4 and 5 have the same heading text but still get a
    // section each.
    for (const char* line : {"2. Присвоить разряды:", "2.1. Присвоить III юн:", "2.2. Присвоить II юн:",
                             "3. Присвоить разряды:", "3.1. Подтвердить I юн:"})
        EXPECT_GE(texts.indexOf(QString::fromUtf8(line)), 0) << line;
    const auto& heading = *doc.paragraphs()[static_cast<size_t>(texts.indexOf("1. Зачислить в школу:"))];
    EXPECT_TRUE(heading.runs.at(0).bold);
    EXPECT_EQ(heading.alignment, QString("left"));
    EXPECT_NEAR(heading.leftIndent, office::cm(1.5), 0.1);

    // Four columns for the enrolment, three for the grades, then the last order's signature.
    const auto tables = doc.tables();
    // One table for the enrolment, two for the award's two paragraphs, one for the confirmation
    // and one for the signature.
    ASSERT_EQ(tables.size(), 5u);
    EXPECT_EQ(tables[0]->grid.size(), 4u);
    // Two athletes make two rows, so the table has no header row.
    EXPECT_EQ(tables[0]->rows.size(), 2u);
    EXPECT_EQ(tables[1]->grid.size(), 3u);
    EXPECT_EQ(tables[2]->cell(1, 2).text(), QString("Зайцевой Зое"));
    // cell() counts from 1. The lone athlete of tables[2] is in row 1, but in the last table
    // before the signature the row of no height takes that place and moves the athlete to row 2.
    EXPECT_EQ(tables[3]->cell(2, 2).text(), QString("Лисицыной Лизе")); // after a row of no height
    EXPECT_EQ(tables[4]->cell(1, 2).text(), QString("Сидоров С.С."));

    // A selected order that is not ticked does not head it: the first ticked one does.
    ASSERT_EQ(OrderDocuments::makeRegisterDocument(database, other, {enrolment, award, confirmation}).outcome,
              OfficeJob::Outcome::HandedOver);
    ASSERT_EQ(env.shell.opened.size(), 2);
    // handedOver() expects a single opened file, and this is the second of the test.
    doc = officefiles::readDocx(env.shell.opened.back());
    EXPECT_EQ(doc.paragraphs().at(0)->text, QString("Шапка зачисления"));
    EXPECT_GE(indexOf(doc, "от 01.09.2026 № 7"), 0);
    EXPECT_EQ(indexOf(doc, "от 02.09.2026 № 8"), -1);
    EXPECT_EQ(indexOf(doc, "1.1. Перевести:"), -1);
}

TEST_F(OrderDocumentsTest, CombinedDocumentOfTheUsersOwnKinds) {
    const auto base = *kinds.templateOf(0);
    // The kinds with rules of their own are 0 to 7, so the two added here are saved below as 8 and
    // 9.
    kinds.add("Благодарность", base, "1", "Школа");
    kinds.add("Поощрение", base, "1", "Школа");
    const QString a = save(8, "3", day, "", {{"Объявить благодарность", {{"Петрову П.П.", "", ""}}}});
    const QString b = save(9, "3", day, "", {{"Поощрить", {}}});
    ASSERT_EQ(OrderDocuments::makeRegisterDocument(database, a, {a, b}).outcome,
              OfficeJob::Outcome::HandedOver);
    const Docx doc = handedOver();
    // An added kind has no subject part and no heading, so the subject stops after "О " and the
    // section lines are a bare number. The items under them are numbered as usual.
    for (const char* line : {"О ", "1. ", "1.1. Объявить благодарность", "2. ", "2.1. Поощрить"})
        EXPECT_GE(indexOf(doc, QString::fromUtf8(line)), 0) << line;
    // Kinds of the user's own get no athlete tables, so even with an athlete in the first order
    // just one table is left.
    EXPECT_EQ(doc.tables().size(), 1u);
}

TEST_F(OrderDocumentsTest, TickedOrdersOfDifferentNumbersOrDatesMakeNoDocument) {
    const auto athletes = std::vector<std::pair<QString, std::vector<Athlete>>>{
        {"Пункт", {{"Иванову Анну", "05.03.2014", "б/р"}}}};
    const QString five1 = save(0, "5", day, "", athletes);
    const QString five2 = save(1, "5", day, "", athletes);
    const QString six = save(2, "6", day, "", athletes);
    const QString fiveLater = save(3, "5", day.addDays(1), "", athletes);
    const QString tail = "Для формирования объединенного приказа номера и даты должны совпадать.";
    struct Case {
        QStringList ticked;
        QString message;
    };
    // In the first case the last order has another number. In the second the numbers agree and the
    // odd date is in the middle, with equal first and last orders, so comparing those two alone
    // would miss it.
    const Case cases[] = {
        {{five1, five2, six}, "Не совпадают номера отмеченных приказов! " + tail},
        {{five1, fiveLater, five2}, "Не совпадают даты отмеченных приказов! " + tail},
    };
    for (const Case& c : cases) {
        // The recorder keeps the earlier case's message, and the check below expects exactly one.
        env.prompt.asked.clear();
        EXPECT_EQ(OrderDocuments::makeRegisterDocument(database, five1, c.ticked).outcome,
                  OfficeJob::Outcome::Skipped);
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, c.message);
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::Ok);
    }
    EXPECT_TRUE(env.shell.opened.isEmpty());
    // Nothing may be left on disk either: the mismatch has to be found before a file is written.
    EXPECT_TRUE(QDir(OfficeJob::outputFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(OrderDocumentsTest, AnOrderOfAKindWithoutTemplateIsReported) {
    const QString key = save(0, "5", day, "", {{"Пункт", {}}});
    // No template has number 12. The update needs no WHERE because this test has saved a single
    // order.
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_IND = 12");
    EXPECT_EQ(OrderDocuments::makeSavedDocument(database, key).outcome, OfficeJob::Outcome::Failed);
    EXPECT_EQ(env.prompt.messages(),
              QStringList{"Ошибка 3021.Тип приказа 12 не найден в настройках приказов."});
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    // A key that matches no saved order ends the same way as a missing template: a message to the
    // user and Failed as the outcome, with nothing thrown to the caller.
    EXPECT_EQ(OrderDocuments::makeSavedDocument(database, "404").outcome, OfficeJob::Outcome::Failed);
    EXPECT_EQ(env.prompt.messages().last(), QString("Ошибка 3021.Сохраненный приказ не найден."));
    EXPECT_TRUE(env.shell.opened.isEmpty());
}

// The wait box's bar counts the athletes written into tables, up to the
// athletes of the order (of each order of a combined document).
TEST_F(OrderDocumentsTest, ProgressCountsTheAthletesOfTheTables) {
    // The added kind gets number 8, which the third case uses.
    kinds.add("Благодарность", *kinds.templateOf(0), "1", "Школа");
    const std::vector<Athlete> three = {{"А", "", ""}, {"Б", "", ""}, {"В", "", ""}};
    struct Case {
        const char* what;
        std::vector<orders::OrderValues> orders;
        double max;
        double value;
    };
    // The first case has 3 + 1 athletes, hence 4 and 4. An own kind still sets the maximum to its
    // 3 athletes, but with no tables the value stays 0. Without athletes the maximum is not set at
    // all and the box keeps its 100. In the combined case the second order starts the bar again,
    // so the result is 1 of 1, not 4 of 4.
    const Case cases[] = {
        {"enrolment", {order(0, rowsOf({{"Пункт 1", three}, {"Пункт 2", {three[0]}}}))}, 4, 4},
        {"grades", {order(4, rowsOf({{"Пункт", three}}))}, 3, 3},
        {"own kind: no tables", {order(8, rowsOf({{"Пункт", three}}))}, 3, 0},
        {"no athletes: the box's own maximum", {order(0, rowsOf({{"Пункт", {}}}))}, 100, 0},
        {"combined: the last order's",
         {order(0, rowsOf({{"Пункт", three}})), order(5, rowsOf({{"Пункт", {three[0]}}}))},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orders::OrderDocumentValues values;
        values.orders = c.orders;
        OfficeJob::Spec spec;
        spec.documentName = "Приказ";
        OfficeJob job(spec);
        // Both stay at -1 if the callback never runs, and no case expects that value.
        double max = -1;
        double value = -1;
        // The builder is called directly, without a saved order or a question, and the wait box is
        // read while the job is still running.
        job.runWord([&](office::WordDocument& document, OfficeJob& j) {
            orders::OrderDocument::build(document, values, &j);
            max = j.waitBox()->max();
            value = j.waitBox()->value();
        });
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(value, c.value);
    }
}

TEST(CombinedOrders, SubjectHeadingsAndChecks) {
    // Each kind adds its part once, in order of first appearance: {0, 4, 5} names the grades once
    // and {1, 0, 1} the groups once. Own kinds add nothing, even in front. The first part decides
    // between "О" and "Об", and an enrolment has two blanks after its first word when it leads and
    // one when it follows.
    const std::pair<std::vector<int>, QString> subjects[] = {
        {{0, 4, 5}, "О зачислении  в школу, присвоении разрядов"},
        {{3, 1}, "Об отчислении, зачислении в группы"},
        {{1, 0, 1}, "О зачислении  в группы, зачислении в школу"},
        {{8, 9}, "О "},
        {{9, 2, 7}, "О переводе, присвоении разрядов"},
    };
    for (const auto& [kinds, subject] : subjects)
        EXPECT_EQ(CombinedOrders::subject(kinds), subject);
    // Indexed by kind. Kinds 4 to 7 share one heading, and 8, the first of the user's own, has
    // none.
    const QStringList headings = {"Зачислить в школу:",  "Зачислить в группы:", "Перевести:",
                                  "Отчислить из групп:", "Присвоить разряды:",  "Присвоить разряды:",
                                  "Присвоить разряды:",  "Присвоить разряды:",  ""};
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(CombinedOrders::heading(kind), headings[kind]) << kind;
    // A negative kind gives an empty heading as well, so callers need no range check.
    EXPECT_EQ(CombinedOrders::heading(-1), QString());
    // Every ticked order is compared with the last, number before date.
    EXPECT_FALSE(CombinedOrders::mismatch({{"5", "01.09.2026", 0}}));
    // The third value, 0 against 8, plays no part in the comparison.
    EXPECT_FALSE(CombinedOrders::mismatch({{"5", "01.09.2026", 0}, {"5", "01.09.2026", 8}}));
    // The texts are compared as they are: a trailing blank is enough to make two numbers differ.
    EXPECT_TRUE(CombinedOrders::mismatch({{"5", "01.09.2026", 0}, {"5 ", "01.09.2026", 0}})
                    ->startsWith("Не совпадают номера"));
    // Number and date both differ here, and the number is the one reported.
    EXPECT_TRUE(CombinedOrders::mismatch({{"5", "02.09.2026", 0}, {"6", "01.09.2026", 0}})
                    ->startsWith("Не совпадают номера"));
    EXPECT_TRUE(CombinedOrders::mismatch({{"5", "02.09.2026", 0}, {"5", "01.09.2026", 0}})
                    ->startsWith("Не совпадают даты"));
}

// A real office program opens both documents and reads their texts.
TEST_F(OrderDocumentsTest, LibreOfficeOpensAnOrderAndACombinedOrder) {
    storeClubHeader(bitmap(QSize(300, 60)));
    orders::SavedOrderHeader h = header(1, "14");
    // The letterhead asks for the club header stored above, which is checked below as one floating
    // picture in the first paragraph.
    h.letterhead = true;
    const QString enrolment = save(h, rowsOf({{"Зачислить в группу НП-1 к тренеру Петровой:",
                                               {{"Иванову Анну Петровну", "05.03.2014", "б/р"},
                                                {"Сидорову Ольгу", "11.12.2013", "III юн"}}}}));
    const QString award =
        save(4, "14", day, "Петрова А.А.", {{"Присвоить III юн:", {{"Орловой Вере", "01.01.2012", "б/р"}}}});
    // The order of these two calls fixes the indices used below: the single order is opened[0] and
    // the combined one opened[1].
    ASSERT_EQ(OrderDocuments::makeSavedDocument(database, enrolment).outcome, OfficeJob::Outcome::HandedOver);
    ASSERT_EQ(OrderDocuments::makeRegisterDocument(database, enrolment, {enrolment, award}).outcome,
              OfficeJob::Outcome::HandedOver);
    ASSERT_EQ(env.shell.opened.size(), 2);
    EXPECT_EQ(officefiles::readDocx(env.shell.opened[0]).paragraphs().at(0)->floatingPictures, 1);

    // The skip comes after the checks that need no outside program, so those run on every machine.
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    // Texts as a reader sees them: a birth date such as 11.12.2013 is printed as its year, "2013
    // г.р.".
    const QStringList single = {
        "П Р И К А З",           "от 01.09.2026 № 14", "1. Зачислить в группу НП-1 к тренеру Петровой:",
        "Иванову Анну Петровну", "2013 г.р.",          "III юн",
        "П Р И К А З Ы В А Ю",   "Петрова А.А."};
    const QStringList combined = {"О зачислении  в группы, присвоении разрядов",
                                  CombinedOrders::basis(),
                                  "1. Зачислить в группы:",
                                  "1.1. Зачислить в группу НП-1 к тренеру Петровой:",
                                  "2. Присвоить разряды:",
                                  "2.1. Присвоить III юн:",
                                  "Орловой Вере",
                                  "2012 г.р."};
    const std::pair<int, QStringList> documents[] = {{0, single}, {1, combined}};
    for (const auto& [index, expected] : documents) {
        QString log;
        // Each document is converted in a folder of its own, pdf0 or pdf1, so the results cannot
        // mix. An empty text means the conversion failed, and the log then tells why.
        const QString shown =
            libreoffice::pdfText(env.shell.opened[index], env.path(QStringLiteral("pdf%1").arg(index)), &log);
        ASSERT_FALSE(shown.isEmpty()) << log.toStdString();
        for (const QString& text : expected)
            EXPECT_TRUE(libreoffice::containsFolded(shown, text)) << text.toStdString();
    }
}

} // namespace
