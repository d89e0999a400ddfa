// Workbooks printed by LibreOffice as a school with its own material prints
// them: a group of forty athletes in a section of sixty, names that run to
// sixty characters, every field of the card filled, four-digit totals, diary
// notes written as paragraphs. All
// are converted to PDF in one run and the words of each page are read back
// with their boxes: no page may print its words too small to read, no number
// may print as "###", no page may come out blank, no word may be printed over
// another (a row too low for its wrapped lines), and every page shows the
// table's heading row and the column that names its rows. A sheet printed
// over pages across goes on with the same rows on the next page, and a diary
// note too long for a row shows its beginning at the top of its row. The
// diary's exports stay one page wide whatever their notes, so they take few
// pages, and their titles print whole; a month's statement prints its long
// notes within the page.
#include "attendance/JournalSheet.h"
#include "core/DataFile.h"
#include "core/MainState.h"
#include "diary/DatedTable.h"
#include "diary/documents/EntrySheet.h"
#include "payments/documents/ExcelStatement.h"
#include "payments/documents/RegisterSheet.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"
#include "reports/MainDataReport.h"
#include "reports/PaymentsReport.h"
#include "support/DataRows.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"
#include "support/PdfPictures.h"
#include "support/PrintedFolder.h"
#include "support/SchoolSheets.h"
#include "support/ScopedEnvironment.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

// The books' checks are written with designated initializers, which name
// what each sets and leave the rest to their defaults on purpose; GCC 12
// still warns of the members left out.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace Qt::StringLiterals;

// Words whose box is lower than this print too small to read: an 11 pt line
// gives a box of some 14 pt, and 60 % of it some 8 pt.
constexpr double kLeastWordHeight = 5.0;

using schoolsheets::kBase;
using schoolsheets::kCoach;
using schoolsheets::kGroup;
using schoolsheets::kSection;
const QString kNote =
    u"Пропустила две недели в октябре по болезни, догоняет группу по физической подготовке; родители "
    u"просят перевести на вечерние тренировки после окончания четверти, вопрос решается с тренером."_s;

// The section's sixty athletes, the first forty of them one group: names of
// three words, the longest of sixty characters, some with hyphenated surnames.
QStringList sectionNames() {
    const QStringList surnames = {u"Константинопольская-Преображенская"_s,
                                  u"Абрамова"_s,
                                  u"Белоусова-Милославская"_s,
                                  u"Васильева"_s,
                                  u"Григорьева"_s,
                                  u"Давыдова-Воскресенская"_s,
                                  u"Ефимова"_s,
                                  u"Жукова"_s,
                                  u"Захарова"_s,
                                  u"Игнатьева-Благовещенская"_s,
                                  u"Калинина"_s,
                                  u"Лебедева"_s,
                                  u"Мартыненко"_s,
                                  u"Никифорова"_s,
                                  u"Овчинникова"_s,
                                  u"Панкратова"_s,
                                  u"Родионова"_s,
                                  u"Селиверстова"_s,
                                  u"Тимофеева"_s,
                                  u"Ульяновская"_s,
                                  u"Филатова"_s,
                                  u"Харитонова"_s,
                                  u"Цветкова"_s,
                                  u"Чернышёва"_s,
                                  u"Шереметьева"_s,
                                  u"Щербакова"_s,
                                  u"Яковлева"_s,
                                  u"Агафонова"_s,
                                  u"Богданова"_s,
                                  u"Воронцова-Вельяминова"_s,
                                  u"Гончарова"_s,
                                  u"Дементьева"_s,
                                  u"Ермолова"_s,
                                  u"Зиновьева"_s,
                                  u"Иванникова"_s,
                                  u"Корнилова"_s,
                                  u"Лаврентьева"_s,
                                  u"Мещерякова"_s,
                                  u"Новосельцева"_s,
                                  u"Осипова"_s};
    QStringList names;
    for (const QString& s : surnames)
        names << s + u" Александра Вениаминовна"_s;
    for (qsizetype i = 0; i < 20; ++i)
        names << surnames[i] + u" Евгения Святославовна"_s;
    return names;
}

// A paragraph of a diary note, as a coach writes it.
QString paragraph(int n) {
    return u"Тренировка %1: отработка перекатов мяча по рукам и спине, броски с вращением и ловля без "
           u"помощи рук, контроль осанки в равновесиях и поворотах, связки из трёх элементов под "
           u"музыку с хореографом; повторить дома растяжку и упражнения на стопы по схеме тренера."_s.arg(n);
}

// A diary note of `length` characters or so, written as paragraphs, its
// first and last words its own: "начата:" and "окончена.".
QString note(int length) {
    QString text = u"Запись начата:"_s;
    for (int k = 1; text.size() + 17 < length; ++k)
        text += u' ' + paragraph(k);
    text.truncate(text.lastIndexOf(u' ', length - 17));
    return text + u" Запись окончена."_s;
}

// What one printed workbook must show.
struct PrintedBook {
    QString name;        // the file's name, without its extension
    QString onEveryPage; // the heading of the column that names the rows
    int leastPages = 2;  // the fixture fills at least so many pages
    int mostPages = 0;   // and takes at most so many (0: as many as it needs)
    QStringList shown;   // words printed in sight (not cut by their cell's edge)
    // A row's date, and the word that prints on its line: at the top of the row.
    std::pair<QString, QString> atTopOfRow;
    // The pages across come first: page 2 holds the rest of page 1's rows.
    bool rowsRunAcross = false;
    // Lines of a title, each printed whole on every page that prints any of it.
    QStringList titles;
    // Cells (row, column) that keep their whole text, however little of it prints.
    struct Kept {
        int row, column;
        QString text;
    };
    std::vector<Kept> kept;
};

class PrintedWorkbooksTest : public ::testing::Test {
protected:
    PrintedWorkbooksTest() {
        environment.set("TMPDIR", env.home().toLocal8Bit());
        state.ClubName = u"СШОР «Велкора»"_s;
        state.SectionNAME = kSection;
    }

    QString excel(const QString& name, const std::function<void(office::Workbook&)>& write) {
        return printing.excel(name, write);
    }
    // A report's workbook, handed to the recording shell, under the test's name.
    QString handedOver(const QString& name, core::OfficeJob::Outcome outcome) {
        return printing.handedOver(name, outcome, env.shell);
    }

    // Every field of the card filled, the order texts too, and a year of payments.
    void storeAthletes() {
        const QString order = u"№ 125-к от 28.12.2026"_s;
        for (const QString& name : names) {
            testenv::Fields fields = {{u"GIRL_SECTION"_s, u"1"_s},
                                      {u"GIRL_NAME"_s, name},
                                      {u"GIRL_DOB"_s, u"2013-12-28"_s},
                                      {u"GIRL_GROUP"_s, kGroup},
                                      {u"GIRL_COACH"_s, kCoach},
                                      {u"GIRL_BASE"_s, kBase},
                                      {u"GIRL_GRADE"_s, u"III вз"_s},
                                      {u"GIRL_GDADE_DATE"_s, u"2027-12-28"_s},
                                      {u"GIRL_ADDRESS"_s,
                                       u"603005, г. Нижний Новгород, ул. Большая Покровская, "
                                       u"д. 125, кв. 348"_s},
                                      {u"GIRL_TEL1"_s, u"+7 (910) 123-45-67"_s},
                                      {u"GIRL_MAIL"_s, u"konstantinopolskaya.alexandra@example.org"_s},
                                      {u"GIRL_PARNAME"_s, u"Константинопольская Ирина Сергеевна, "
                                                          u"Константинопольский Вениамин Петрович"_s},
                                      {u"GIRL_MESTO"_s, u"г. Нижний Новгород"_s},
                                      {u"GIRL_SVID"_s, u"II-ТН № 654321, выдано отделом ЗАГС Нижегородского "
                                                       u"района 15.01.2014"_s},
                                      {u"GIRL_PASS"_s, u"22 27 123456, выдан ГУ МВД России по Нижегородской "
                                                       u"области 10.01.2028"_s},
                                      {u"GIRL_SCHOOL"_s, u"МБОУ «Школа № 125 с углублённым изучением "
                                                         u"отдельных предметов»"_s},
                                      {u"GIRL_PRED"_s, u"ДЮСШ № 3 Нижегородского района"_s},
                                      {u"GIRL_STAZH"_s, u"2018"_s},
                                      {u"GIRL_POLIS"_s, u"5257 8900 1234 5678"_s},
                                      {u"GIRL_SPRAVKA_N"_s, u"1187"_s},
                                      {u"GIRL_SPRAVKA_DATE"_s, u"2026-12-28"_s},
                                      {u"GIRL_STRAH_N"_s, u"СТ-2026-004512"_s},
                                      {u"GIRL_STRAH_DATE"_s, u"2026-12-28"_s},
                                      {u"GIRL_CONTRACT"_s, u"125/2026"_s},
                                      {u"GIRL_DELO_N"_s, u"348"_s},
                                      {u"GIRL_NOTE"_s, kNote},
                                      {u"GIRL_EXIST"_s, 1}};
            for (const char* field :
                 {"GIRL_IN", "GIRL_TRANS", "GIRL_3UN", "GIRL_3UN_1", "GIRL_2UN", "GIRL_2UN_1", "GIRL_1UN",
                  "GIRL_1UN_1", "GIRL_3VZ", "GIRL_3VZ_1", "GIRL_2VZ", "GIRL_1VZ", "GIRL_KMS"})
                fields.emplace_back(QString::fromLatin1(field), order);
            const std::int64_t id = testenv::insertRow(database, u"GIRLS"_s, fields);
            database.exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {QString::number(id), id});
            list.push_back({QString::number(id), list.empty()});
            const char* const months[] = {"Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
            for (int m = 0; m < 4; ++m)
                testenv::insertRow(database, u"PAYMENTS"_s,
                                   {{u"PAYMENT_PARENT"_s, QString::number(id)},
                                    {u"PAYMENT_YEAR"_s, 2026},
                                    {u"PAYMENT_MONTH"_s, QString::fromUtf8(months[m])},
                                    {u"PAYMENT_MONTH_IND"_s, 8 + m},
                                    {u"PAYMENT_TOPAY"_s, 12500.0},
                                    {u"PAYMENT_SUM"_s, 12500.0},
                                    {u"PAYMENT_DATE"_s, QStringLiteral("2026-%1-15").arg(9 + m)},
                                    {u"PAYMENT_NOTE"_s, u"Оплата наличными через кассу, квитанция № 125"_s}});
        }
    }
    // The report of the first `athletes` of the list.
    reports::ReportInput reportInput(int athletes) {
        return reports::ReportInput{
            database, state, {list.begin(), list.begin() + athletes}, names.front(), 0};
    }

    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    MainState state;
    std::vector<reports::ListItem> list;
    const QStringList names = sectionNames();
    const QStringList group = names.mid(0, 40);
    printed::Folder printing{env.path(u"printed"_s)};
    testenv::ScopedEnvironment environment;
};

// Two words printed one over the other (a row too low for its lines lets
// them run into the next row): their boxes share more than a point across
// and more than half their height. The lines of a wrapped cell stand closer
// than the boxes are high, so that they share a quarter of it.
QStringList wordsOverWords(const std::vector<libreoffice::PdfWord>& words) {
    QStringList found;
    for (size_t i = 0; i < words.size() && found.size() < 5; ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const auto& a = words[i];
            const auto& b = words[j];
            if (a.page != b.page)
                continue;
            const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            if (across > 1 && down > 0.5 * std::min(a.bottom - a.top, b.bottom - b.top))
                found << QStringLiteral("%1 / %2 (page %3)").arg(a.text, b.text).arg(a.page);
        }
    return found;
}

// The pages of a PDF as drawn, each drawn once when first asked for.
class DrawnPages {
public:
    explicit DrawnPages(QString pdf) : m_pdf(std::move(pdf)) {}
    const pdfpictures::PdfPage& operator()(int page) {
        auto found = m_pages.find(page);
        if (found == m_pages.end())
            found = m_pages.emplace(page, pdfpictures::PdfPage::render(m_pdf, page)).first;
        return found->second;
    }

private:
    QString m_pdf;
    std::map<int, pdfpictures::PdfPage> m_pages;
};

// Both ends of the word are drawn: a word cut by its cell's or its page's
// edge is whole in the PDF's text, but its cut end holds no ink.
bool wholeInSight(const pdfpictures::PdfPage& page, const libreoffice::PdfWord& w) {
    const double end = std::min(w.right - w.left, 0.5 * (w.bottom - w.top));
    return page.inked(QRectF(QPointF(w.left, w.top), QPointF(w.left + end, w.bottom))) &&
           page.inked(QRectF(QPointF(w.right - end, w.top), QPointF(w.right, w.bottom)));
}

// The athletes whose surnames print on `page` (the first part of a
// hyphenated one, which a line may end after its hyphen).
std::set<QString> namedOn(const std::vector<libreoffice::PdfWord>& words, int page) {
    std::set<QString> surnames;
    for (const QString& name : sectionNames())
        for (const auto& w : words)
            if (w.page == page && w.text.startsWith(name.section(u'-', 0, 0).section(u' ', 0, 0)))
                surnames.insert(name.section(u' ', 0, 0));
    return surnames;
}

} // namespace

TEST_F(PrintedWorkbooksTest, EveryPageIsReadableWholeAndHeadedByItsTable) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    std::vector<std::pair<PrintedBook, QString>> books;
    const auto add = [&](PrintedBook p, const QString& path) { books.emplace_back(std::move(p), path); };

    // --- the reports: main data in 43 columns at their fixed widths, and in 24 --
    storeAthletes();
    for (const int orders : {1, 0}) {
        state.ShowOrders = static_cast<std::int16_t>(orders);
        const QString name = orders ? u"main-data-43"_s : u"main-data-24"_s;
        add({.name = name, .onEveryPage = u"ФИО"_s, .rowsRunAcross = true},
            handedOver(name, reports::MainDataReport::run(reportInput(40)).outcome));
    }
    // Its athletes' months folded, the report prints a row per athlete.
    add({.name = u"payments-report-60"_s, .onEveryPage = u"ФИО"_s},
        handedOver(u"payments-report-60"_s, reports::PaymentsReport::run(reportInput(60)).outcome));

    // --- the attendance journal: every athlete at every training ------------
    {
        attendance::JournalSheet::Line everyDay{
            {}, std::vector<attendance::JournalSheet::Day>(31, {false, 0}), {31, 0, 0, 0}};
        attendance::JournalSheet::Values journal = schoolsheets::decemberJournal(group, everyDay);
        journal.dayVisits.assign(31, 40);
        journal.grandTotals = {1240, 0, 0, 0};
        add({.name = u"journal-40"_s, .onEveryPage = u"Спортсмен"_s},
            excel(u"journal-40"_s,
                  [&](office::Workbook& b) { attendance::JournalSheet::write(b.sheet(), journal); }));
    }

    // --- the diary's exports: notes written as paragraphs -----------------------
    for (const diary::DatedTable* table :
         {&diary::DatedTable::trainings(), &diary::DatedTable::apparatus()}) {
        const QString name = table->kind == diary::DatedTable::Kind::Trainings ? u"training-export-12"_s
                                                                               : u"apparatus-export-12"_s;
        diary::EntrySheetValues values{names.front(), kSection, {}};
        for (int k = 1; k <= 12; ++k) {
            QStringList row{QDate(2026, 9, 1).addDays(k * 3).toString(u"dd.MM.yyyy"_s)};
            for (int t = 0; t < table->textCount(); ++t)
                row << paragraph(k);
            values.rows.push_back(row);
        }
        add({.name = name, .onEveryPage = u"Дата"_s},
            excel(name, [&](office::Workbook& b) { diary::EntrySheet::write(b, *table, values); }));

        // A note of 2,000 characters, and one of 9,000, print their beginning
        // at the top of their row beside the row's date. The export stays
        // one page wide: its note's column widens only as far as that holds,
        // and what its row cannot hold is cut at its end on paper, the cell
        // keeping the whole note. The apparatus preparation's five text
        // columns leave the note room enough for 2,000 characters; the
        // trainings' six do not.
        const bool roomFor2000 = table->kind == diary::DatedTable::Kind::Apparatus;
        const QStringList titles{values.athlete, values.section, table->title};
        for (const int length : {2000, 9000}) {
            const QString noted = u"%1-note-%2"_s.arg(name).arg(length);
            diary::EntrySheetValues withNote = values;
            withNote.rows[1].last() = note(length);
            add({.name = noted,
                 .onEveryPage = u"Дата"_s,
                 .leastPages = 1,
                 .mostPages = 3,
                 .shown = length == 2000 && roomFor2000 ? QStringList{u"начата:"_s, u"окончена."_s}
                                                        : QStringList{u"начата:"_s},
                 .atTopOfRow = {withNote.rows[1].first(), u"Запись"_s},
                 .titles = titles,
                 .kept = {{6, static_cast<int>(withNote.rows[1].size()) + 1, withNote.rows[1].last()}}},
                excel(noted, [&](office::Workbook& b) { diary::EntrySheet::write(b, *table, withNote); }));
        }
        // A diary without entries, of a section whose name is wider than
        // the table of headers alone.
        const QString longSection = u"Художественная гимнастика, отделение спортивного совершенствования"_s;
        add({.name = name + u"-empty"_s,
             .onEveryPage = u"Дата"_s,
             .leastPages = 1,
             .titles = {values.athlete, longSection, table->title}},
            excel(name + u"-empty"_s, [&](office::Workbook& b) {
                diary::EntrySheet::write(b, *table, {values.athlete, longSection, {}});
            }));
        // Notes of 2,000 characters in every column of every entry: rows of
        // 409 pt, one to a page (two fit a landscape page only below 60 %).
        diary::EntrySheetValues everywhere = values;
        for (QStringList& row : everywhere.rows)
            for (qsizetype t = 1; t < row.size(); ++t)
                row[t] = note(2000);
        add({.name = name + u"-notes-everywhere"_s,
             .onEveryPage = u"Дата"_s,
             .mostPages = 12,
             .shown = {u"начата:"_s},
             .titles = titles},
            excel(name + u"-notes-everywhere"_s,
                  [&](office::Workbook& b) { diary::EntrySheet::write(b, *table, everywhere); }));
    }

    // --- the payments: the month's statement and the register of a school year --
    add({.name = u"statement-60"_s, .onEveryPage = u"Спортсмен"_s},
        excel(u"statement-60"_s, [&](office::Workbook& b) {
            payments::ExcelStatement::write(b.sheet(), schoolsheets::december(state.ClubName, names));
        }));
    add({.name = u"register-40"_s, .onEveryPage = u"Спортсмен"_s},
        excel(u"register-40"_s, [&](office::Workbook& b) {
            payments::RegisterSheet::write(b.sheet(), schoolsheets::schoolYear(group));
        }));

    // --- all printed at once ---------------------------------------------------------
    QStringList files;
    for (const auto& [book, path] : books) {
        ASSERT_FALSE(path.isEmpty()) << book.name.toStdString();
        files << path;
    }
    const QString log = printing.printAll(files);
    for (const auto& [book, path] : books) {
        SCOPED_TRACE(book.name.toStdString());
        const auto print = printing.printed(book.name);
        ASSERT_TRUE(print) << log.toStdString();
        const auto& words = print->words;
        const int pages = print->pages;
        EXPECT_GE(pages, book.leastPages);
        if (book.mostPages > 0) {
            EXPECT_LE(pages, book.mostPages);
        }

        std::set<int> withWords, headed;
        double lowest = 1e9;
        for (const auto& w : words) {
            withWords.insert(w.page);
            if (w.text == book.onEveryPage)
                headed.insert(w.page);
            lowest = std::min(lowest, w.bottom - w.top);
            EXPECT_FALSE(w.text.startsWith(u"###"_s)) << "a number too wide for its column, page " << w.page;
        }
        EXPECT_GE(lowest, kLeastWordHeight) << "words printed too small to read";
        for (int page = 1; page <= pages; ++page) {
            EXPECT_TRUE(withWords.count(page)) << "page " << page << " is blank";
            EXPECT_TRUE(headed.count(page)) << "page " << page << " has no heading row or name column";
        }
        EXPECT_EQ(wordsOverWords(words), QStringList()) << "words printed over each other";
        for (const QString& expected : book.shown) {
            const auto found =
                std::find_if(words.begin(), words.end(),
                             [&expected](const libreoffice::PdfWord& w) { return w.text == expected; });
            if (found == words.end()) {
                ADD_FAILURE() << "not printed: " << expected.toStdString();
                continue;
            }
            const auto page = pdfpictures::PdfPage::render(print->pdf, found->page);
            EXPECT_TRUE(
                page.inked(QRectF(QPointF(found->left, found->top), QPointF(found->right, found->bottom))))
                << "cut from sight: " << expected.toStdString();
        }
        if (!book.atTopOfRow.first.isEmpty()) {
            const auto& [date, first] = book.atTopOfRow;
            bool beside = false;
            for (const auto& d : words)
                for (const auto& w : words)
                    beside = beside || (d.text == date && w.text == first && d.page == w.page &&
                                        std::abs(d.top - w.top) < 2);
            EXPECT_TRUE(beside) << first.toStdString() << " is not at the top of the row of "
                                << date.toStdString();
        }
        if (book.rowsRunAcross) {
            EXPECT_EQ(namedOn(words, 2), namedOn(words, 1)) << "page 2 does not go on with page 1's rows";
        }
        for (const QString& title : book.titles) {
            const QStringList parts = title.split(u' ');
            for (int page = 1; page <= pages; ++page) {
                const auto onPage = [&](const QString& part) {
                    return std::find_if(words.begin(), words.end(), [&](const libreoffice::PdfWord& w) {
                        return w.page == page && w.text == part;
                    });
                };
                if (std::none_of(parts.begin(), parts.end(),
                                 [&](const QString& part) { return onPage(part) != words.end(); }))
                    continue;
                const auto drawn = pdfpictures::PdfPage::render(print->pdf, page);
                for (const QString& part : parts) {
                    const auto w = onPage(part);
                    EXPECT_TRUE(w != words.end() && wholeInSight(drawn, *w))
                        << "title cut on page " << page << ": " << part.toStdString();
                }
            }
        }
        if (!book.kept.empty()) {
            const auto read = office::WorkbookReader::open(path);
            for (const auto& k : book.kept)
                EXPECT_EQ(read.cell(0, k.row, k.column).text, k.text) << "cell " << k.row << ", " << k.column;
        }
    }
}

// A month's statement of 35 athletes with a cashier's note of 900
// characters and one of some 3,000 that no row can hold. Each of its pages
// prints whole rows, from the number to the note, none of them past a page's
// edge: the note of 900 characters prints every word in sight, and the long
// one its beginning at the top of its row, cut at its end on paper, its cell
// keeping the whole note.
TEST_F(PrintedWorkbooksTest, AStatementPrintsItsLongNotesWithinThePage) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    // The cashier's words are found nowhere else on the sheet, so that each
    // is counted in this note alone.
    QString whole = u"Касса:"_s;
    for (const QString& ordinal :
         {u"Первый"_s, u"Второй"_s, u"Третий"_s, u"Четвёртый"_s, u"Пятый"_s, u"Шестой"_s})
        whole += u" %1 взнос внесён переводом, чек сохранён; бухгалтерия сверила сумму, долг прошлого сезона "
                 u"погашен, следующая часть ожидается к двадцатому числу."_s.arg(ordinal);
    // A cashier's log, a payment a line: no width holds it in a row.
    QString log = u"Журнал взносов:"_s;
    for (int k = 1; log.size() < 3000; ++k)
        log +=
            u"\nВзнос %1: 500.00 наличными через кассу, квитанция № %2 от 05.12.2026"_s.arg(k).arg(100 + k);
    payments::MonthStatement statement = schoolsheets::december(state.ClubName, group.mid(0, 35));
    constexpr int kWholeAt = 10, kLogAt = 35; // the athletes, from 1
    statement.rows[kWholeAt - 1][payments::MonthRow::Note] = whole;
    statement.rows[kLogAt - 1][payments::MonthRow::Note] = log;
    const QString path = excel(u"statement-long-notes"_s, [&](office::Workbook& b) {
        payments::ExcelStatement::write(b.sheet(), statement);
    });
    const QString printedLog = printing.printAll({path});
    const auto print = printing.printed(u"statement-long-notes"_s);
    ASSERT_TRUE(print) << printedLog.toStdString();
    const auto& words = print->words;

    DrawnPages page{print->pdf};
    // A line cut by the page's edge ends there.
    constexpr double kEdge = 10;
    QStringList atEdge;
    std::map<QString, int> inSight;
    std::map<int, std::set<QString>> headings;
    double lowest = 1e9;
    for (const auto& w : words) {
        lowest = std::min(lowest, w.bottom - w.top);
        const QSizeF size = page(w.page).size();
        if ((w.left < kEdge || w.top < kEdge || w.right > size.width() - kEdge ||
             w.bottom > size.height() - kEdge) &&
            atEdge.size() < 5)
            atEdge << u"%1 (page %2)"_s.arg(w.text).arg(w.page);
        if (wholeInSight(page(w.page), w))
            ++inSight[w.text];
        headings[w.page].insert(w.text);
    }
    EXPECT_EQ(atEdge, QStringList()) << "words printed at a page's edge";
    EXPECT_GE(lowest, kLeastWordHeight) << "words printed too small to read";
    EXPECT_EQ(wordsOverWords(words), QStringList()) << "words printed over each other";
    for (int p = 1; p <= print->pages; ++p)
        for (const QString& heading : {u"Спортсмен"_s, u"Начислено"_s, u"Примечания"_s})
            EXPECT_TRUE(headings[p].count(heading)) << "page " << p << " prints no " << heading.toStdString();
    std::map<QString, int> noted;
    for (const QString& w : whole.split(u' '))
        ++noted[w];
    QStringList missing;
    for (const auto& [w, count] : noted)
        if (inSight[w] < count)
            missing << u"%1 (%2 of %3)"_s.arg(w).arg(inSight[w]).arg(count);
    EXPECT_EQ(missing, QStringList()) << "the note of 900 characters is not printed whole";
    // The log's first line stands beside its athlete's number.
    EXPECT_GE(inSight[u"взносов:"_s], 1) << "the long note's beginning is not in sight";
    bool beside = false;
    for (const auto& n : words)
        for (const auto& w : words)
            beside = beside || (n.text == QString::number(kLogAt) && w.text == u"Журнал"_s &&
                                n.page == w.page && std::abs(n.top - w.top) < 2);
    EXPECT_TRUE(beside) << "the long note does not begin at the top of its row";
    const auto read = office::WorkbookReader::open(path);
    EXPECT_EQ(read.cell(0, payments::ExcelStatement::kHeaderRow + kLogAt, 10).text, log);
}

namespace {

// The zoom a sheet one page wide printed at: the width its table's lines and
// words take on the page against the width LibreOffice draws its columns at
// full size (a digit of Carlito 11 pt, 5.5645 pt, a character of the widths
// the file keeps).
double printedZoom(const QString& xlsx, const QString& pdf) {
    double characters = 0;
    const officefiles::XmlNode sheet = officefiles::xlsxSheet(xlsx);
    for (const auto* col : sheet.all(u"col"_s))
        characters += col->attr(u"width"_s).toDouble() *
                      (col->attr(u"max"_s).toInt() - col->attr(u"min"_s).toInt() + 1);
    const QRectF ink = pdfpictures::PdfPage::render(pdf, 1).boxOf(Qt::black, 140);
    return ink.width() / (characters * 5.5645);
}

} // namespace

// A school of synchronized swimming and diving: a month's statement whose
// notes run to 2,000 and 7,000 characters and name a 43-letter exercise, its
// group, coach and base names as long as a line, and a journal and a
// register of a section and a group whose names are longer than their
// cells. Every word of the language prints whole and the statement at 60 %
// or more; every line above a table prints whole on every page that prints
// it, nothing cut at its cell's or its page's edge.
TEST_F(PrintedWorkbooksTest, LongWordsAndHeadingLinesPrintWholeAtSixtyPercentOrMore) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    const QString word = u"Гиперэкстензионносгибательнокоординационный"_s;
    const QString section =
        u"Синхронное плавание и прыжки в воду, отделение спортивного совершенствования и высшего "
        u"спортивного мастерства"_s;
    const QString longGroup = u"Группа спортивного совершенствования второго года обучения (юниорки)"_s;
    const QString longCoach =
        u"Константинопольская-Преображенская Александра Вениаминовна, Белоусова Ирина"_s;
    const QString longBase =
        u"Плавательный бассейн спортивного комплекса «Олимпийский» на Большой Покровской"_s;

    struct Book {
        QString name;
        QString path;
        int wordsShown = 0; // occurrences of the long word printed whole, at least
        bool sixty = false; // printed one page wide at 60 % or more
        QStringList lines;  // lines above the table, whole wherever printed
    };
    std::vector<Book> books;
    // The word in short notes alone; beside notes too long for a row; and
    // so, with the other columns' names as long as a line.
    enum class Notes { Short, Long, LongWithLongHeads };
    for (const Notes notes : {Notes::Short, Notes::Long, Notes::LongWithLongHeads}) {
        payments::MonthStatement statement = schoolsheets::december(state.ClubName, group.mid(0, 30));
        statement.sectionName = section;
        if (notes == Notes::LongWithLongHeads) {
            statement.group = longGroup;
            statement.coach = longCoach;
            statement.base = longBase;
        }
        int shown = 0;
        for (size_t i = 0; i < statement.rows.size(); ++i) {
            payments::MonthRow& row = statement.rows[i];
            row[payments::MonthRow::Group] = statement.group;
            row[payments::MonthRow::Coach] = statement.coach;
            row[payments::MonthRow::Base] = statement.base;
            if (i == 3 && notes != Notes::Short) {
                row[payments::MonthRow::Note] = u"Упражнение "_s + word + u": "_s + note(2000);
                ++shown;
            } else if (i == 9 && notes != Notes::Short) {
                row[payments::MonthRow::Note] = note(7000);
            } else if (i % 5 == 2) {
                row[payments::MonthRow::Note] = u"Упражнение "_s + word + u" выполнено, оплата переводом."_s;
                ++shown;
            }
        }
        const QString name = notes == Notes::Short  ? u"statement-word"_s
                             : notes == Notes::Long ? u"statement-word-long-notes"_s
                                                    : u"statement-word-long-heads"_s;
        books.push_back(
            {name,
             excel(name, [&](office::Workbook& b) { payments::ExcelStatement::write(b.sheet(), statement); }),
             shown, true, payments::ExcelStatement::titles(statement)});
    }
    {
        attendance::JournalSheet::Line everyDay{
            {}, std::vector<attendance::JournalSheet::Day>(31, {false, 0}), {31, 0, 0, 0}};
        attendance::JournalSheet::Values journal = schoolsheets::decemberJournal(group.mid(0, 20), everyDay);
        journal.section = section;
        journal.group = longGroup;
        books.push_back(
            {u"journal-long-names"_s,
             excel(u"journal-long-names"_s,
                   [&](office::Workbook& b) { attendance::JournalSheet::write(b.sheet(), journal); }),
             0,
             false,
             {u"Секция: "_s + section, u"Группа: "_s + longGroup}});
    }
    {
        // Eighteen months: pages across, the name columns on each.
        payments::RegisterValues reg = schoolsheets::schoolYear(group.mid(0, 20));
        reg.section = section;
        reg.group = longGroup;
        reg.coach = longCoach;
        reg.base = longBase;
        for (int m = 0; m < 9; ++m)
            reg.months << reg.months[m] + u" (2)"_s;
        for (auto& a : reg.athletes)
            a.paid.resize(18, qint64(1250000));
        books.push_back({u"register-long-names"_s,
                         excel(u"register-long-names"_s,
                               [&](office::Workbook& b) { payments::RegisterSheet::write(b.sheet(), reg); }),
                         0,
                         false,
                         {u"Секция: "_s + section, u"Группа: "_s + longGroup, u"Тренер: "_s + longCoach,
                          u"База:   "_s + longBase}});
    }
    QStringList files;
    for (const Book& b : books)
        files << b.path;
    const QString log = printing.printAll(files);

    for (const Book& book : books) {
        SCOPED_TRACE(book.name.toStdString());
        const auto print = printing.printed(book.name);
        ASSERT_TRUE(print) << log.toStdString();
        const auto& words = print->words;
        DrawnPages page{print->pdf};
        if (book.wordsShown > 0) {
            int whole = 0;
            QStringList pieces;
            for (const auto& w : words) {
                if (w.text.startsWith(word) && wholeInSight(page(w.page), w))
                    ++whole;
                else if (w.text.size() >= 4 && !w.text.startsWith(word) &&
                         (word.startsWith(w.text) || word.endsWith(w.text.section(u':', 0, 0))))
                    pieces << u"%1 (page %2)"_s.arg(w.text).arg(w.page);
            }
            EXPECT_GE(whole, book.wordsShown) << "the long word is not printed whole where it shows";
            EXPECT_EQ(pieces, QStringList()) << "the long word broken";
        }
        if (book.sixty) {
            EXPECT_GE(printedZoom(book.path, print->pdf), office::Worksheet::kLeastZoom - 0.005);
        }
        // Each line above the table: on every page that prints any of it,
        // every word of it in sight, within the page.
        for (const QString& line : book.lines) {
            QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            parts.removeIf([](const QString& part) { return part.size() < 2; });
            for (int p = 1; p <= print->pages; ++p) {
                // The page prints the line: its first two words one after the other.
                bool printed = false;
                for (size_t i = 0; i + 1 < words.size(); ++i)
                    printed = printed || (words[i].page == p && words[i].text == parts[0] &&
                                          words[i + 1].text == parts[1]);
                if (!printed)
                    continue;
                for (const QString& part : parts) {
                    const auto found =
                        std::find_if(words.begin(), words.end(), [&](const libreoffice::PdfWord& w) {
                            return w.page == p && w.text == part && wholeInSight(page(p), w) &&
                                   w.right < page(p).size().width() - 10;
                        });
                    EXPECT_TRUE(found != words.end()) << "line cut on page " << p << ": "
                                                      << part.toStdString() << " of " << line.toStdString();
                }
            }
        }
    }
}
