// Every Word and Excel document the program makes, printed by LibreOffice as
// a school would hand it out: each is made from a small fixture of long
// Russian names, full dates and scores, all are converted to PDF in one run,
// and the words of each PDF are read with their lines and pages. No date,
// score or one-word heading may break over two lines, no number may print as
// "###", what must share a page does, and a sheet's first page shows what
// begins it. A second test prints the Word documents of a real-looking school.
//
// With $VELKORA_DOCUMENT_PAGES naming a folder (scripts/document-pages sets
// docs/), the first page of the order, the competition card, the monthly
// statement and the personal card are drawn there as PNG for the README.
#include "attendance/JournalSheet.h"
#include "competitions/documents/ApplicationDocument.h"
#include "competitions/documents/CompetitionCard.h"
#include "competitions/documents/FerrandolList.h"
#include "competitions/documents/ResultCard.h"
#include "core/DataFile.h"
#include "core/MainState.h"
#include "diary/AnalysisCalendar.h"
#include "diary/AnalysisCharts.h"
#include "diary/DatedTable.h"
#include "diary/DiaryCharts.h"
#include "diary/documents/AnalysisDocument.h"
#include "diary/documents/EntryCard.h"
#include "diary/documents/EntrySheet.h"
#include "diary/documents/PhysicalFormDocument.h"
#include "diary/documents/TextPageDocument.h"
#include "diary/elements/CatalogueDocument.h"
#include "diary/elements/ElementSetDocument.h"
#include "diary/elements/PerformedDocument.h"
#include "orders/documents/OrderDocument.h"
#include "orders/documents/OrderKinds.h"
#include "payments/documents/ExcelStatement.h"
#include "payments/documents/RegisterSheet.h"
#include "payments/documents/WordStatement.h"
#include "platform/office/TextWidth.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "refbooks/ClubDocument.h"
#include "reports/CompetitionsReport.h"
#include "reports/MainDataReport.h"
#include "reports/OrdersReport.h"
#include "reports/PaymentsReport.h"
#include "reports/PersonalCard.h"
#include "support/DataRows.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"
#include "support/PdfPictures.h"
#include "support/PrintedFolder.h"
#include "support/PrintedWords.h"
#include "support/QtPrinters.h"
#include "support/SchoolSheets.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <tuple>

// The documents' checks are written with designated initializers, which name
// what each sets and leave the rest to their defaults on purpose; GCC 12
// still warns of the members left out.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// --- the fixture's people, dates and scores ------------------------------

const QString kClubFull = QStringLiteral("Муниципальное бюджетное учреждение дополнительного образования "
                                         "«Спортивная школа олимпийского резерва «Велкора»");
const QString kClub = QStringLiteral("СШОР «Велкора»");
const QString kSection = QStringLiteral("Художественная гимнастика");
const QString kDirector = QStringLiteral("Орлов Виктор Николаевич");
const QString kCoach = QStringLiteral("Преображенская Анастасия Владимировна");
const QString kGroup = QStringLiteral("Старшая-2");
const QString kBase = QStringLiteral("Дворец спорта «Олимпийский»");

// Long names, as orders decline them and lists show them.
const QStringList kAthletes = {
    QStringLiteral("Константинопольская Александра Вениаминовна"),
    QStringLiteral("Преображенская-Милославская Евгения Святославовна"),
    QStringLiteral("Воскресенская Анастасия Александровна"),
    QStringLiteral("Благовещенская Екатерина Станиславовна"),
};
// Twenty-six athletes: one order fills its first page and runs on.
QStringList manyAthletes() {
    const QStringList surnames = {
        "Абрамова",   "Белоусова", "Васильева",    "Григорьева", "Давыдова",    "Ефимова",    "Жукова",
        "Захарова",   "Игнатьева", "Калинина",     "Лебедева",   "Мартыненко",  "Никифорова", "Овчинникова",
        "Панкратова", "Родионова", "Селиверстова", "Тимофеева",  "Ульяновская", "Филатова",   "Харитонова",
        "Цветкова",   "Чернышёва", "Шереметьева",  "Щербакова",  "Яковлева"};
    QStringList names;
    for (const QString& s : surnames)
        names << s + QStringLiteral(" Александра Вениаминовна");
    return names;
}

const QString kBirth = QStringLiteral("28.12.2013");
const QString kFrom = QStringLiteral("24.11.2026");
const QString kTo = QStringLiteral("28.11.2026");
const QString kPaid = QStringLiteral("15.12.2026");
const QString kScore = QStringLiteral("24.250");
const QString kKindScore = QStringLiteral("12.350");
const QString kEvent =
    QStringLiteral("Первенство Приволжского федерального округа по художественной гимнастике");

// A picture as the data file stores it.
QByteArray bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray bitmap(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2, Qt::yellow);
    painter.end();
    return bmp(image);
}

// A letterhead drawn for the page (794 pixels across A4): the club's name on
// a band, as a school has it made.
QByteArray letterheadPicture() {
    QImage image(794, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 20, 794, 90, QColor(20, 60, 120));
    painter.fillRect(0, 118, 794, 4, QColor(200, 160, 40));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(30, 20, 734, 90), Qt::AlignCenter | Qt::TextWordWrap, kClubFull);
    painter.end();
    return bmp(image);
}

// --- what a printed document must show -----------------------------------

struct Printed {
    QString name;                         // the file's name, without its extension
    QStringList whole;                    // dates, scores, headings: each printed on one line
    QStringList firstPage;                // printed on the first page
    std::pair<QString, QString> together; // words printed on one page (the last of each)
    int maxPages = 0;                     // 0: any
    QStringList headings;                 // the start of each heading that keeps with the table under it
    bool everyWord = false;               // every word of the document printed whole
};

class PrintedDocumentsTest : public ::testing::Test {
protected:
    PrintedDocumentsTest() : m_oldTmp(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", env.home().toLocal8Bit());
        state.ClubFullName = kClubFull;
        state.ClubName = kClub;
        state.SectionNAME = kSection;
    }
    ~PrintedDocumentsTest() override {
        if (m_oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    QString file(const QString& name, const char* extension) const { return printing.file(name, extension); }
    QString word(const QString& name, const std::function<void(office::WordDocument&)>& write) {
        return printing.word(name, write);
    }
    QString excel(const QString& name, const std::function<void(office::Workbook&)>& write) {
        return printing.excel(name, write);
    }
    QString handedOver(const QString& name, core::OfficeJob::Outcome outcome) {
        return printing.handedOver(name, outcome, env.shell);
    }

    // --- orders ------------------------------------------------------------
    orders::OrderValues order(int kind, const QString& number, const QStringList& athletes) {
        orders::OrderValues v;
        v.kindTemplate = *kinds.templateOf(kind);
        v.header.kind = kind;
        v.header.number = number;
        v.header.date = QDate(2026, 12, 28);
        v.header.kindName = v.kindTemplate.name;
        v.header.subject = v.kindTemplate.subject;
        v.header.basis = v.kindTemplate.basis;
        v.header.signPosition = QStringLiteral("Директор");
        v.header.signName = kDirector;
        core::SavedOrderRow title;
        title.text = QStringLiteral("Зачислить с 28.12.2026 в группу «%1» (тренер %2) следующих спортсменов:")
                         .arg(kGroup, kCoach);
        title.column(1) = QStringLiteral("T.1");
        v.rows.push_back(title);
        int n = 0;
        for (const QString& a : athletes) {
            core::SavedOrderRow row;
            row.text = a;
            row.column(1) = QString::number(++n);
            row.column(3) = kBirth.right(4);
            row.column(4) = kBirth;
            row.column(7) = QStringLiteral("III вз");
            v.rows.push_back(row);
        }
        return v;
    }

    // --- competitions and payments of a list of athletes -----------------------
    static competitions::CompetitionCardValues competitionCard(const competitions::CardHeadValues& head,
                                                               const QStringList& athletes,
                                                               const QString& group) {
        competitions::CompetitionCardValues card;
        card.head = head;
        card.listCount = static_cast<int>(athletes.size());
        for (const QString& a : athletes)
            card.participants.push_back({a,
                                         group,
                                         QStringLiteral("Индивидуальная"),
                                         {QStringLiteral("Скакалка"), QStringLiteral("Обруч"),
                                          QStringLiteral("Мяч"), QStringLiteral("Булавы")},
                                         {kKindScore, kKindScore, kKindScore, kKindScore},
                                         kScore,
                                         QStringLiteral("12")});
        return card;
    }

    // A personal card's athlete, with her photo, orders, grade and contacts.
    static reports::CardAthlete cardAthlete(const QString& name, const QByteArray& photo) {
        reports::CardAthlete card;
        card.name = name;
        card.photo = photo;
        card.birthDate = kBirth;
        card.orderSchool = QStringLiteral("№ 125-к от 28.12.2026");
        card.base = kBase;
        card.coach = kCoach;
        card.gradeOrders[4] = QStringLiteral("№ 125-к от 28.12.2026");
        card.address = QStringLiteral("603005, г. Нижний Новгород, ул. Большая Покровская, д. 125, кв. 348");
        card.phone = QStringLiteral("+7 (910) 123-45-67");
        card.certificateNumber = QStringLiteral("1187");
        card.certificateUntil = QStringLiteral("28.12.2026");
        return card;
    }

    // The club card's inputs: the logo, the names and the director, the rest as a club fills it.
    static refbooks::ClubDocument::Inputs clubCard(const QImage& logo, const QString& fullName,
                                                   const QString& name, const QString& director) {
        refbooks::ClubDocument::Inputs club;
        club.logo = logo;
        club.texts = {fullName,
                      name,
                      QStringLiteral("603005, г. Нижний Новгород, ул. Большая Покровская, д. 125"),
                      QStringLiteral("603005, г. Нижний Новгород, ул. Большая Покровская, д. 125"),
                      QStringLiteral("+7 (831) 123-45-67"),
                      QStringLiteral("sport.school.velkora@example.org"),
                      QStringLiteral("https://velkora-sport-school.example.org"),
                      QStringLiteral("Создана 28.12.1996"),
                      QStringLiteral("Нижний Новгород"),
                      director};
        return club;
    }

    // --- the calendar of the diary's analysis ---------------------------------
    static QStringList calendarRow(const QString& name, const QString& from, const QString& to,
                                   const QString& place) {
        using C = diary::AnalysisCalendar;
        QStringList row;
        for (int i = 0; i < C::ColumnCount; ++i)
            row << QString();
        row[C::Name] = name;
        row[C::DateFrom] = from;
        row[C::DateTo] = to;
        row[C::City] = QStringLiteral("Нижний Новгород");
        row[C::Level] = QStringLiteral("Всероссийские");
        row[C::AgeGroup] = QStringLiteral("2013-2014 г.р.");
        row[C::Ball] = kScore;
        row[C::Place] = place;
        const char* const kinds[] = {"Скакалка", "Обруч", "Мяч", "Булавы"};
        for (int k = 1; k <= C::kKinds; ++k) {
            row[C::kindColumn(k)] = QString::fromUtf8(kinds[k - 1]);
            row[C::scoreColumn(k)] = k == 1 ? kKindScore : QStringLiteral("11.%1").arg(100 + k * 25);
            row[C::errorsColumn(k)] = QStringLiteral("Потеря предмета, выход за площадку");
            row[C::reasonsColumn(k)] = QStringLiteral("Недостаточная концентрация");
        }
        return row;
    }

    // --- the data file of the reports ---------------------------------------
    std::int64_t insert(const QString& table, const testenv::Fields& fields) {
        return testenv::insertRow(database, table, fields);
    }
    void storeReportAthletes() {
        int i = 0;
        for (const QString& name : kAthletes) {
            const std::int64_t id = insert(
                "GIRLS", {{"GIRL_SECTION", "1"},
                          {"GIRL_NAME", name},
                          {"GIRL_DOB", "2013-12-28"},
                          {"GIRL_GROUP", kGroup},
                          {"GIRL_COACH", kCoach},
                          {"GIRL_BASE", kBase},
                          {"GIRL_GRADE", "III вз"},
                          {"GIRL_GDADE_DATE", "2027-12-28"},
                          {"GIRL_EXIST", 1},
                          {"GIRL_IN", "№ 125-к от 28.12.2026"},
                          {"GIRL_3VZ", "№ 125-к от 28.12.2026"},
                          {"GIRL_ADDRESS", "г. Нижний Новгород, ул. Большая Покровская, д. 125, кв. 348"},
                          {"GIRL_TEL1", "+7 (910) 123-45-67"},
                          {"GIRL_MAIL", "konstantinopolskaya.alexandra@example.org"},
                          {"GIRL_SPRAVKA_N", "1187"},
                          {"GIRL_SPRAVKA_DATE", "2026-12-28"},
                          {"GIRL_POLIS", "5257 8900 1234 5678"}});
            database.exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {QString::number(id), id});
            reportList.push_back({QString::number(id), ++i == 1});
            insert("EVENTS", {{"EVENT_PARENT", QString::number(id)},
                              {"EVENT_NAME", kEvent},
                              {"EVENT_DATE", "2026-11-24"},
                              {"EVENT_TO", "2026-11-28"},
                              {"EVENT_CITY", "Нижний Новгород"},
                              {"EVENT_LEVEL", "Всероссийские"},
                              {"EVENT_V1", "Скакалка"},
                              {"EVENT_BALL_V1", kKindScore},
                              {"EVENT_BALL", kScore},
                              {"EVENT_RES", "12"},
                              {"EVENT_GROUP", "Индивидуальная"}});
            insert("ORDERS", {{"ORDER_PARENT", QString::number(id)},
                              {"ORDER_TYPE_IND", 0},
                              {"ORDER_TYPE", "Зачисление в школу"},
                              {"ORDER_NUMBER", "125-к"},
                              {"ORDER_DATE", "2026-12-28"},
                              {"ORDER_GROUP_TO", kGroup},
                              {"ORDER_COACH_TO", kCoach}});
            insert("PAYMENTS", {{"PAYMENT_PARENT", QString::number(id)},
                                {"PAYMENT_YEAR", 2026},
                                {"PAYMENT_MONTH", "Декабрь"},
                                {"PAYMENT_MONTH_IND", 11},
                                {"PAYMENT_TOPAY", 12500.0},
                                {"PAYMENT_SUM", 12500.0},
                                {"PAYMENT_DATE", "2026-12-15"},
                                {"PAYMENT_GROUP", kGroup},
                                {"PAYMENT_COACH", kCoach},
                                {"PAYMENT_BASE", kBase}});
        }
    }
    reports::ReportInput reportInput() {
        return reports::ReportInput{database, state, reportList, kAthletes.front(), 0};
    }

    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    orders::OrderKinds kinds{database};
    MainState state;
    std::vector<reports::ListItem> reportList;
    printed::Folder printing{env.path(QStringLiteral("printed"))};

private:
    QByteArray m_oldTmp;
};

// A word of `expected` found whole in one printed word.
bool printedWhole(const std::vector<libreoffice::PdfWord>& words, const QString& expected) {
    for (const auto& w : words)
        if (w.text.contains(expected))
            return true;
    return false;
}

std::set<int> pagesOf(const std::vector<libreoffice::PdfWord>& words, const QString& expected) {
    std::set<int> pages;
    for (const auto& w : words)
        if (w.text.contains(expected))
            pages.insert(w.page);
    return pages;
}

// Dates broken where a line ends: the last word of a line and the first of
// the next line of the same block make a date that neither holds whole.
QStringList brokenDates(const std::vector<libreoffice::PdfWord>& words) {
    static const QRegularExpression date(QStringLiteral("\\d{2}\\.\\d{2}\\.\\d{4}"));
    QStringList broken;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const auto& a = words[i];
        const auto& b = words[i + 1];
        if (a.block != b.block || a.line == b.line)
            continue;
        const QString joined = a.text + b.text;
        for (auto m = date.globalMatch(joined); m.hasNext();) {
            const auto match = m.next();
            if (match.capturedStart() < a.text.size() && match.capturedEnd() > a.text.size())
                broken << a.text + QStringLiteral(" | ") + b.text;
        }
    }
    return broken;
}

using printed::brokenWords;

// A rule drawn down a page (a table's cell border): where it stands across
// and from where to where it runs, in points.
struct VerticalRule {
    double x = 0;
    double top = 0;
    double bottom = 0;
};

// The vertical rules of a page, found on the page drawn four dots to a
// point: a column of dark dots longer than any letter is tall.
std::vector<VerticalRule> verticalRules(const QString& pdf, int page) {
    constexpr int kDots = 4;
    constexpr int kLeast = 30 * kDots;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                QString::number(72 * kDots), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    if (!draw.waitForFinished(libreoffice::kToolWait) || draw.exitCode() != 0)
        return {};
    const QImage image = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    std::vector<VerticalRule> rules;
    for (int x = 0; x < image.width(); ++x) {
        int from = -1;
        for (int y = 0; y <= image.height(); ++y) {
            const bool dark = y < image.height() && image.constScanLine(y)[x] < 128;
            if (dark && from < 0)
                from = y;
            if (dark || from < 0)
                continue;
            if (y - from >= kLeast) {
                const VerticalRule rule{(x + 0.5) / kDots, double(from) / kDots, double(y) / kDots};
                // The dots of one rule side by side make one rule, in their middle.
                if (!rules.empty() && x / double(kDots) - rules.back().x < 1 &&
                    std::abs(rules.back().top - rule.top) < 1) {
                    rules.back().x = (rules.back().x + rule.x) / 2;
                } else {
                    rules.push_back(rule);
                }
            }
            from = -1;
        }
    }
    return rules;
}

// The words printed nearer than `room` points to a vertical rule beside them
// (or across one), with how near.
QStringList crowdedWords(const QString& pdf, int pages, const std::vector<libreoffice::PdfWord>& words,
                         double room) {
    QStringList crowded;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<VerticalRule> rules = verticalRules(pdf, page);
        for (const auto& w : words) {
            if (w.page != page)
                continue;
            const double middle = (w.top + w.bottom) / 2;
            for (const VerticalRule& r : rules) {
                if (middle < r.top || middle > r.bottom)
                    continue;
                const double gap = r.x < w.left ? w.left - r.x : r.x > w.right ? r.x - w.right : 0;
                if (gap < room)
                    crowded
                        << QStringLiteral("%1 (%2 pt, page %3)").arg(w.text).arg(gap, 0, 'f', 1).arg(page);
            }
        }
    }
    return crowded;
}

} // namespace

TEST_F(PrintedDocumentsTest, EveryDocumentPrintsItsDatesScoresAndHeadingsWhole) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    using namespace Qt::StringLiterals;
    const QStringList athletes = kAthletes;
    const QString longName = athletes.front();
    std::vector<std::pair<Printed, QString>> documents; // what to check, and the file
    const auto add = [&](Printed p, const QString& path) { documents.emplace_back(std::move(p), path); };

    // --- orders --------------------------------------------------------------
    {
        const QStringList many = manyAthletes();
        orders::OrderDocumentValues single;
        single.clubHeader = letterheadPicture();
        single.orders.push_back(order(0, u"125-к"_s, many));
        single.orders.back().header.letterhead = true;
        add({.name = u"order"_s,
             .whole = {u"28.12.2026"_s, u"2013"_s},
             .together = {u"Яковлева"_s, u"Орлов"_s},
             .headings = {u"1. Зачислить"_s}},
            word(u"order"_s, [&](office::WordDocument& d) { orders::OrderDocument::build(d, single); }));
        orders::OrderDocumentValues combined;
        combined.source = orders::OrderDocumentValues::Source::Register;
        combined.orders.push_back(order(1, u"126-к"_s, athletes));
        combined.orders.push_back(order(4, u"126-к"_s, athletes));
        add({.name = u"orders-combined"_s,
             .whole = {u"28.12.2026"_s, u"2013"_s},
             .together = {u"Благовещенская"_s, u"Орлов"_s},
             .headings = {u"1.1. Зачислить"_s, u"2.1. Зачислить"_s}},
            word(u"orders-combined"_s,
                 [&](office::WordDocument& d) { orders::OrderDocument::build(d, combined); }));
    }

    // --- the club card --------------------------------------------------------
    {
        const refbooks::ClubDocument::Inputs club =
            clubCard(QImage::fromData(bitmap({160, 120}, QColor(30, 90, 160))), kClubFull, kClub, kDirector);
        add({.name = u"club"_s,
             .whole = {u"Юридический"_s, u"Фактический"_s, u"Контактный"_s, u"28.12.1996"_s},
             .everyWord = true},
            word(u"club"_s, [&](office::WordDocument& d) { refbooks::ClubDocument::build(d, club); }));
    }

    // --- competitions -----------------------------------------------------------
    competitions::CardHeadValues head{kClubFull,         kEvent, kSection, kFrom, kTo, u"Нижний Новгород"_s,
                                      u"Всероссийские"_s};
    {
        competitions::ApplicationValues application;
        application.letterhead = bitmap({700, 120}, QColor(20, 60, 120));
        application.clubFullName = kClubFull;
        application.clubName = kClub;
        application.eventName = u"Первенстве Приволжского федерального округа"_s;
        application.from = kFrom;
        application.to = kTo;
        competitions::ApplicationTable table;
        table.heading = u"Индивидуальная программа"_s;
        table.rowCount = static_cast<int>(athletes.size()) + 1;
        for (const QString& a : athletes)
            table.athletes.push_back({a, u"2013"_s, u"III вз"_s, u"II вз"_s, kCoach});
        application.tables.push_back(table);
        application.doctor = u"Сидорова Светлана Сергеевна"_s;
        application.representatives[0] = {kCoach, u"+7 (910) 123-45-67"_s};
        application.director = kDirector;
        add({.name = u"application"_s,
             .whole = {u"24.11.2026"_s, u"28.11.2026"_s, u"Разряд"_s, u"2013"_s},
             .headings = {u"Индивидуальная программа"_s}},
            word(u"application"_s,
                 [&](office::WordDocument& d) { competitions::ApplicationDocument::write(d, application); }));

        const competitions::CompetitionCardValues card = competitionCard(head, athletes, u"2013-2014"_s);
        add({.name = u"competition-card"_s,
             .whole = {u"24.11.2026"_s, u"28.11.2026"_s, kScore, u"(12.350)"_s, u"Баллы"_s, u"Место"_s,
                       u"Группа"_s, u"Спортсмен"_s},
             .headings = {u"Список участников:"_s},
             .everyWord = true},
            word(u"competition-card"_s,
                 [&](office::WordDocument& d) { competitions::CompetitionCard::write(d, card); }));

        competitions::ResultCardValues result;
        result.head = head;
        result.athlete = longName;
        result.type = u"Индивидуальная"_s;
        result.group = u"2013-2014"_s;
        result.subgroup = u"A"_s;
        result.grade = u"II вз"_s;
        result.ball = kScore;
        result.place = u"12"_s;
        result.kinds = {u"Скакалка"_s, u"Обруч"_s, u"Мяч"_s, u"Булавы"_s};
        result.scores = {kKindScore, kKindScore, kKindScore, kKindScore};
        result.notes = {u"Потеря предмета, выход за пределы площадки"_s, {}, {}, {}};
        add({.name = u"result-card"_s,
             .whole = {u"24.11.2026"_s, u"28.11.2026"_s, kKindScore, u"Баллы"_s, u"Замечания"_s},
             .headings = {u"Результаты по видам:"_s}},
            word(u"result-card"_s,
                 [&](office::WordDocument& d) { competitions::ResultCard::write(d, result); }));

        competitions::FerrandolValues ferrandol;
        ferrandol.city = u"Нижний Новгород"_s;
        ferrandol.club = kClub;
        for (const QString& a : athletes)
            ferrandol.rows.push_back({a, u"2013"_s, kCoach, u"III вз"_s, u"A"_s});
        add({.name = u"ferrandol"_s, .whole = {u"Подгруппа"_s, u"2013"_s}, .firstPage = {u"Подгруппа"_s}},
            excel(u"ferrandol"_s,
                  [&](office::Workbook& b) { competitions::FerrandolList::write(b, ferrandol); }));
    }

    // --- payments -----------------------------------------------------------------
    {
        const payments::MonthStatement statement = schoolsheets::december(
            kClubFull, athletes, kGroup, u"-112500.00"_s, u"Оплата наличными через кассу, квитанция № 125"_s);
        add({.name = u"statement"_s,
             .whole = {u"15.12.2026"_s, u"12500.00"_s, u"-112500.00"_s, u"Начислено"_s, u"Оплачено"_s,
                       u"Долг"_s, u"Группа"_s},
             .headings = {u"База:"_s}},
            word(u"statement"_s,
                 [&](office::WordDocument& d) { payments::WordStatement::write(d, statement); }));
        add({.name = u"statement-excel"_s,
             .whole = {u"15.12.2026"_s, u"12500.00"_s, u"Начислено"_s, u"Примечания"_s},
             .firstPage = {u"Примечания"_s, u"Итого"_s}},
            excel(u"statement-excel"_s,
                  [&](office::Workbook& b) { payments::ExcelStatement::write(b.sheet(), statement); }));

        const payments::RegisterValues reg = schoolsheets::schoolYear(athletes);
        add({.name = u"register"_s,
             .whole = {u"12500.00"_s, u"Итого"_s},
             .firstPage = {u"Итого"_s, u"2027"_s}},
            excel(u"register"_s,
                  [&](office::Workbook& b) { payments::RegisterSheet::write(b.sheet(), reg); }));
    }

    // --- the reports -------------------------------------------------------------------
    {
        storeReportAthletes();
        reports::CardAthlete card = cardAthlete(longName, bitmap({89, 97}, QColor(120, 40, 40)));
        card.orderGroup = u"№ 126-к от 28.12.2026"_s;
        card.group = kGroup;
        card.mail = u"konstantinopolskaya.alexandra@example.org"_s;
        // Each competition's programme in its own order: every kind's
        // column holds the longest kind, and none has room to spare.
        std::array<QString, 4> programme{u"Скакалка"_s, u"Обруч"_s, u"Мяч"_s, u"Булавы"_s};
        for (int i = 0; i < 4; ++i) {
            card.competitions.push_back(
                {kFrom, kTo, kEvent, programme, kScore, u"12"_s, u"Индивидуальная"_s});
            std::rotate(programme.begin(), programme.begin() + 1, programme.end());
        }
        card.competitions.push_back({kPaid, kPaid, kEvent, {}, kScore, u"1"_s, u"Групповая"_s});
        add({.name = u"personal-card"_s,
             .whole = {u"28.12.2013"_s, u"24.11.2026"_s, u"28.11.2026"_s, kScore, u"Дата"_s, u"Баллы"_s,
                       u"Место"_s, u"Индивидуальная"_s, u"художественной"_s},
             .headings = {u"Участие в соревнованиях:"_s},
             .everyWord = true},
            word(u"personal-card"_s, [&](office::WordDocument& d) {
                reports::PersonalCard::write(d, {kClubFull, kSection}, card);
            }));
        state.ShowOrders = 1;
        add({.name = u"main-data"_s, .whole = {u"28.12.2013"_s, u"28.12.2026"_s}, .firstPage = {u"ФИО"_s}},
            handedOver(u"main-data"_s, reports::MainDataReport::run(reportInput()).outcome));
        add({.name = u"orders-report"_s, .firstPage = {u"ФИО"_s}},
            handedOver(u"orders-report"_s, reports::OrdersReport::run(reportInput()).outcome));
        add({.name = u"competitions-report"_s, .firstPage = {u"ФИО"_s}},
            handedOver(u"competitions-report"_s, reports::CompetitionsReport::run(reportInput()).outcome));
        add({.name = u"payments-report"_s, .firstPage = {u"ФИО"_s}},
            handedOver(u"payments-report"_s, reports::PaymentsReport::run(reportInput()).outcome));
    }

    // --- the diary -------------------------------------------------------------------------
    {
        add({.name = u"text-page"_s, .whole = {u"28.12.2026"_s}},
            word(u"text-page"_s, [&](office::WordDocument& d) {
                diary::TextPageDocument::write(
                    d, {longName, kSection, u"Важная информация"_s,
                        u"Контрольная тренировка 28.12.2026: программа с обручем без потерь."_s});
            }));
        for (const diary::DatedTable* table :
             {&diary::DatedTable::trainings(), &diary::DatedTable::apparatus()}) {
            const bool trainings = table->kind == diary::DatedTable::Kind::Trainings;
            const QString name = trainings ? u"training"_s : u"apparatus"_s;
            QStringList texts;
            for (int i = 0; i < table->textCount(); ++i)
                texts << u"Отработка перекатов мяча по рукам и спине.\nКонтроль осанки в равновесиях."_s;
            add({.name = name + u"-card"_s, .whole = {kPaid}, .headings = {table->cardTitle}},
                word(name + u"-card"_s, [&](office::WordDocument& d) {
                    diary::EntryCard::write(d, *table, {longName, kSection, kPaid, texts});
                }));
            diary::EntrySheetValues sheet{longName, kSection, {}};
            for (int i = 0; i < 3; ++i)
                sheet.rows.push_back(QStringList{kPaid} + texts);
            add({.name = name + u"-export"_s,
                 .whole = {kPaid},
                 .firstPage = {table->textHeaders.last().section(u' ', 0, 0)}},
                excel(name + u"-export"_s,
                      [&](office::Workbook& b) { diary::EntrySheet::write(b, *table, sheet); }));
        }
        diary::PhysicalFormValues form;
        form.athlete = longName;
        form.section = kSection;
        form.year = u"2026"_s;
        std::array<double, 12> heights{}, weights{};
        for (int m = 0; m < 12; ++m) {
            heights[static_cast<size_t>(m)] = 135.5 + m * 0.5;
            weights[static_cast<size_t>(m)] = 28.25 + m * 0.25;
            form.months[static_cast<size_t>(m)] = {QString::number(heights[static_cast<size_t>(m)]),
                                                   QString::number(weights[static_cast<size_t>(m)]),
                                                   u"Выполнены"_s, u"Контроль 28.12.2026"_s};
        }
        form.chart = diary::DiaryCharts::physicalFormPicture(heights, weights, false);
        add({.name = u"physical-form"_s,
             .whole = {u"28.12.2026"_s, u"Месяц"_s, u"Сентябрь"_s},
             .maxPages = 1,
             .headings = {u"Год: 2026"_s}},
            word(u"physical-form"_s,
                 [&](office::WordDocument& d) { diary::PhysicalFormDocument::write(d, form); }));

        diary::AnalysisValues analysis;
        analysis.athlete = longName;
        analysis.section = kSection;
        analysis.from = QDate(2026, 9, 1);
        analysis.to = QDate(2027, 5, 31);
        analysis.charts = true;
        analysis.calendar = {calendarRow(kEvent, kFrom, kTo, u"12"_s),
                             calendarRow(kEvent, kFrom, kFrom, u"3"_s),
                             calendarRow(u"Кубок города"_s, kPaid, kPaid, u"1"_s)};
        analysis.periodChart = [&analysis] {
            return diary::DiaryCharts::periodPicture(diary::AnalysisCharts::period(analysis.calendar), {});
        };
        analysis.kindChart = [](const QStringList& row) {
            return diary::DiaryCharts::kindsPicture(diary::AnalysisCharts::kinds(row), {});
        };
        add({.name = u"analysis"_s,
             .whole = {u"24.11.2026"_s, u"28.11.2026"_s, u"15.12.2026"_s, kScore, kKindScore, u"Баллы"_s,
                       u"Место"_s},
             .headings = {u"Календарь соревнований"_s, u"1. "_s, u"3. Кубок города"_s}},
            word(u"analysis"_s,
                 [&](office::WordDocument& d) { diary::AnalysisDocument::write(d, analysis); }));
    }

    // --- elements ------------------------------------------------------------------------------
    {
        const office::Picture symbol = office::Picture::fromData(bitmap({150, 60}, QColor(40, 120, 40)));
        const office::Picture picture = office::Picture::fromData(bitmap({200, 150}, QColor(120, 40, 120)));
        elements::ElementWordLayout::Table table{u"Прыжки и прыжковые элементы"_s, {}};
        for (int i = 0; i < 3; ++i)
            table.elements.push_back({symbol, u"Шпагат в кольцо с наклоном назад"_s, u"0.5"_s});
        add({.name = u"element-set"_s,
             .whole = {u"Баллы"_s, u"Название"_s, u"Элемент"_s},
             .headings = {table.name}},
            word(u"element-set"_s, [&](office::WordDocument& d) {
                elements::ElementSetDocument::write(d, {longName, kSection, u"Исполняемые"_s, {table}});
            }));
        elements::PerformedDocument::Values performed{longName, kSection, kPaid, {}};
        for (int i = 0; i < 2; ++i)
            performed.rows.push_back({symbol, u"0.5"_s, u"Шпагат в кольцо"_s, u"Сгибание колена"_s,
                                      u"Недостаточная растяжка"_s, u"Упражнения на гибкость"_s, picture});
        add({.name = u"performed"_s,
             .whole = {kPaid, u"Баллы"_s, u"Название"_s, u"Ошибки"_s, u"Причины"_s, u"Картинка"_s},
             .headings = {u"Элементы"_s}},
            word(u"performed"_s,
                 [&](office::WordDocument& d) { elements::PerformedDocument::write(d, performed); }));
        add({.name = u"catalogue"_s, .whole = {u"Баллы"_s, u"Элемент"_s}, .headings = {table.name}},
            word(u"catalogue"_s, [&](office::WordDocument& d) {
                elements::CatalogueDocument::write(d, {kSection, {table, table}});
            }));
    }

    // --- the attendance journal -------------------------------------------------------------------
    {
        attendance::JournalSheet::Line line{{}, {}, {20, 3, 2, 1}};
        for (int d = 0; d < 31; ++d)
            line.days.push_back({d < 3, d % 5 == 0 ? -1 : d % 4});
        attendance::JournalSheet::Values journal = schoolsheets::decemberJournal(athletes, line);
        journal.dayVisits.assign(31, 2);
        journal.grandTotals = {80, 12, 8, 4};
        add({.name = u"journal"_s, .whole = {u"2026г."_s}, .firstPage = {u"Журнал"_s, u"2026г."_s, u"31"_s}},
            excel(u"journal"_s,
                  [&](office::Workbook& b) { attendance::JournalSheet::write(b.sheet(), journal); }));
    }

    // --- all printed at once ---------------------------------------------------------------------------
    QStringList files;
    for (const auto& [printed, path] : documents) {
        ASSERT_FALSE(path.isEmpty()) << printed.name.toStdString();
        files << path;
    }
    const QString log = printing.printAll(files);
    for (const auto& [printed, path] : documents) {
        SCOPED_TRACE(printed.name.toStdString());
        const auto print = printing.printed(printed.name);
        ASSERT_TRUE(print) << log.toStdString();
        const auto& words = print->words;
        for (const QString& expected : printed.whole)
            EXPECT_TRUE(printedWhole(words, expected)) << "broken over two lines: " << expected.toStdString();
        EXPECT_EQ(brokenDates(words), QStringList());
        if (printed.everyWord) {
            EXPECT_EQ(brokenWords(officefiles::readDocx(path), words), QStringList())
                << "broken over two lines";
        }
        for (const auto& w : words)
            EXPECT_FALSE(w.text.startsWith(QLatin1String("###"))) << "a number too wide for its column";
        for (const QString& expected : printed.firstPage) {
            const auto pages = pagesOf(words, expected);
            EXPECT_TRUE(pages.count(1)) << "not on the first page: " << expected.toStdString();
        }
        if (!printed.together.first.isEmpty()) {
            const auto a = pagesOf(words, printed.together.first);
            const auto b = pagesOf(words, printed.together.second);
            ASSERT_FALSE(a.empty() || b.empty());
            EXPECT_EQ(*a.rbegin(), *b.rbegin())
                << printed.together.first.toStdString() << " and " << printed.together.second.toStdString()
                << " on different pages";
        }
        if (printed.maxPages > 0) {
            EXPECT_LE(words.back().page, printed.maxPages);
        }
        // A heading, and any blank line under it, keeps with the next: it
        // prints on the page of its table's first row.
        if (!printed.headings.isEmpty()) {
            const officefiles::Docx docx = officefiles::readDocx(path);
            for (const QString& heading : printed.headings) {
                int headed = 0;
                for (size_t b = 0; b < docx.body.size(); ++b) {
                    if (docx.body[b].isTable || !docx.body[b].paragraph.text.startsWith(heading))
                        continue;
                    ++headed;
                    size_t k = b;
                    for (; k < docx.body.size() && !docx.body[k].isTable; ++k) {
                        EXPECT_TRUE(k == b || docx.body[k].paragraph.text.isEmpty()) << heading.toStdString();
                        EXPECT_TRUE(docx.body[k].paragraph.keepWithNext) << heading.toStdString();
                    }
                    EXPECT_LT(k, docx.body.size()) << "no table under " << heading.toStdString();
                }
                EXPECT_GT(headed, 0) << "no heading " << heading.toStdString();
            }
        }
    }

    // The README's pages.
    const QString pages = qEnvironmentVariable("VELKORA_DOCUMENT_PAGES");
    if (!pages.isEmpty()) {
        for (const char* name : {"order", "competition-card", "statement", "personal-card"}) {
            const QString base = QString::fromLatin1(name);
            QProcess render;
            render.start(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("1"), QStringLiteral("-singlefile"), printing.pdf(base),
                          QDir(pages).filePath(QStringLiteral("document-") + base)});
            EXPECT_TRUE(render.waitForFinished(libreoffice::kToolWait) && render.exitCode() == 0) << name;
        }
    }
}

// --- a real-looking school ----------------------------------------------------------------------

namespace {

// Forty athletes, each named by three words of up to 60 characters with a
// hyphenated surname. The first part of a surname and the patronymic are
// each one athlete's own: they find the first and the last line of her row.
struct SchoolAthlete {
    QString first; // the first part of the surname
    QString last;  // the patronymic
    QString name;
};
std::vector<SchoolAthlete> schoolAthletes() {
    const QStringList firsts = {
        "Абрамова",   "Белоусова",     "Васильева",    "Григорьева",   "Давыдова",
        "Ефимова",    "Жукова",        "Захарова",     "Игнатьева",    "Калинина",
        "Лебедева",   "Мартыненко",    "Никифорова",   "Овчинникова",  "Панкратова",
        "Родионова",  "Селиверстова",  "Тимофеева",    "Ульяновская",  "Филатова",
        "Харитонова", "Цветкова",      "Чернышёва",    "Шереметьева",  "Щербакова",
        "Яковлева",   "Архангельская", "Богословская", "Вознесенская", "Гончаренко",
        "Державина",  "Елисеева",      "Задорожная",   "Иларионова",   "Крестовоздвиженская",
        "Ломоносова", "Мещерякова",    "Новосельцева", "Остроумова",   "Рождественская"};
    const QStringList seconds = {"Милославская", "Константинопольская", "Переяславская", "Добровольская",
                                 "Святополковая"};
    const QStringList given = {"Александра", "Евгения", "Анастасия", "Екатерина", "Виктория"};
    const QStringList patronymics = {
        "Александровна", "Алексеевна",    "Анатольевна",   "Андреевна",     "Антоновна",      "Аркадьевна",
        "Артёмовна",     "Борисовна",     "Вадимовна",     "Валентиновна",  "Валерьевна",     "Васильевна",
        "Викторовна",    "Витальевна",    "Тимуровна",     "Владиславовна", "Вячеславовна",   "Геннадьевна",
        "Георгиевна",    "Григорьевна",   "Даниловна",     "Денисовна",     "Дмитриевна",     "Евгеньевна",
        "Егоровна",      "Ивановна",      "Игоревна",      "Кирилловна",    "Константиновна", "Леонидовна",
        "Максимовна",    "Михайловна",    "Николаевна",    "Олеговна",      "Павловна",       "Петровна",
        "Романовна",     "Святославовна", "Станиславовна", "Ярославовна"};
    std::vector<SchoolAthlete> athletes;
    for (qsizetype i = 0; i < firsts.size(); ++i) {
        const QString name = firsts[i] + u'-' + seconds[i % seconds.size()] + u' ' + given[i % given.size()] +
                             u' ' + patronymics[i];
        athletes.push_back({firsts[i], patronymics[i], name.left(60)});
    }
    return athletes;
}
QStringList schoolNames() {
    QStringList names;
    for (const SchoolAthlete& a : schoolAthletes())
        names << a.name;
    return names;
}

// The club's full name of 120 characters and a director of three words.
const QString kSchoolFull =
    QStringLiteral("Муниципальное автономное учреждение дополнительного образования «Спортивная школа "
                   "олимпийского резерва № 2 «Велкора-Юг»")
        .leftJustified(120, QLatin1Char('.'), true);
const QString kSchoolDirector = QStringLiteral("Константинопольский-Милославский Вениамин Святославович");
// The orders whose first list brings their last list to the page's foot.
constexpr int kFirstListFrom = 7;
constexpr int kFirstListSteps = 8;
// The personal cards whose notes bring the competitions' heading to the page's foot.
constexpr int kNotesFrom = 2;
constexpr int kNotesSteps = 8;

// The fixtures' own colours: each picture is found on its page by its colour.
const QColor kLetterheadColour(20, 60, 120);
const QColor kLogoColour(40, 140, 60);
const QColor kPhotoColour(120, 40, 40);

// A word of the PDF is `token`, or begins with it and a hyphen where a line breaks a surname.
bool isToken(const libreoffice::PdfWord& w, const QString& token) {
    return w.text == token || w.text.startsWith(token + u'-');
}
std::set<int> pagesOfToken(const std::vector<libreoffice::PdfWord>& words, const QString& token) {
    std::set<int> pages;
    for (const auto& w : words)
        if (isToken(w, token))
            pages.insert(w.page);
    return pages;
}

// What one document of the school must show on paper.
struct SchoolPrint {
    QString name;
    std::vector<std::pair<QColor, QSize>> pictures; // each whole within its page, under no word
    QStringList whole;                              // each printed within one word
    QStringList oneLine;                            // the words of each on one line
    std::vector<SchoolAthlete> rows;                // each row's first and last line on one page
    QString heading;                                // a heading row's word: on every page of the rows
    int pages = 0;                                  // the most pages; 0: any
    // A line's last printed word, and the first word after it of what must
    // share its page (a list's last row and its signature, a heading and
    // its table's first row).
    std::vector<std::pair<QString, QString>> together;
    QStringList firstPage;  // each printed on the first page
    bool everyWord = false; // every word of the document printed whole
    double fromRules = 0;   // the least room between a word and the rules of its cell, points
};

// The ten kinds of a ski and biathlon school, the longest word first.
const QStringList kSkiKinds = {"Индивидуальная гонка",
                               "Спринт",
                               "Гонка преследования",
                               "Масс-старт",
                               "Эстафета",
                               "Смешанная эстафета",
                               "Одиночная смешанная эстафета",
                               "Суперспринт",
                               "Командная гонка",
                               "Скиатлон"};
// The four kinds of the n-th start: over ten starts each kind's column
// holds every kind.
std::array<QString, 4> skiKinds(int n) {
    std::array<QString, 4> kinds;
    for (int k = 0; k < 4; ++k)
        kinds[static_cast<size_t>(k)] = kSkiKinds[(n + 3 * k) % static_cast<int>(kSkiKinds.size())];
    return kinds;
}

} // namespace

TEST_F(PrintedDocumentsTest, ARealSchoolsWordDocumentsPrintWholeRowsAndPicturesWithinThePage) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    using namespace Qt::StringLiterals;
    const std::vector<SchoolAthlete> school = schoolAthletes();
    const QStringList names = schoolNames();
    const QByteArray letterhead = bitmap({2000, 300}, kLetterheadColour);
    std::vector<std::pair<SchoolPrint, QString>> documents;
    const auto add = [&](SchoolPrint p, const QString& path) { documents.emplace_back(std::move(p), path); };

    // Orders on the letterhead: one of forty athletes, and two combined.
    {
        orders::OrderDocumentValues single;
        single.orders.push_back(order(0, u"125-к"_s, names));
        orders::OrderDocumentValues combined;
        combined.source = orders::OrderDocumentValues::Source::Register;
        combined.orders.push_back(order(1, u"126-к"_s, names.mid(0, 20)));
        combined.orders.push_back(order(4, u"126-к"_s, names.mid(20)));
        std::vector<std::pair<QString, orders::OrderDocumentValues>> both{
            {u"school-order"_s, single}, {u"school-orders-combined"_s, combined}};
        for (auto& [name, values] : both) {
            values.clubHeader = letterhead;
            values.orders.front().header.letterhead = true;
            values.orders.back().header.signName = kSchoolDirector;
            add({.name = name,
                 .pictures = {{kLetterheadColour, {2000, 300}}},
                 .oneLine = {kSchoolDirector},
                 .rows = school,
                 .together = {{school.back().last, kSchoolDirector.section(u' ', -1)}}},
                word(name, [&](office::WordDocument& d) { orders::OrderDocument::build(d, values); }));
        }

        // A first list of a growing number of athletes brings the order's
        // last list, of one athlete or of two, down to the page's foot and
        // past it: wherever it falls, its last athlete prints on the page of
        // the signature.
        for (const int last : {1, 2}) {
            for (int first = kFirstListFrom; first < kFirstListFrom + kFirstListSteps; ++first) {
                orders::OrderDocumentValues values;
                values.orders.push_back(order(0, u"127-к"_s, names.mid(0, first)));
                orders::OrderValues tail = order(0, u"127-к"_s, names.mid(first, last));
                tail.rows.front().column(1) = u"T.2"_s;
                std::vector<core::SavedOrderRow>& rows = values.orders.front().rows;
                rows.insert(rows.end(), tail.rows.begin(), tail.rows.end());
                values.orders.front().header.signName = kSchoolDirector;
                const QString name = u"school-order-%1-then-%2"_s.arg(first).arg(last);
                add({.name = name,
                     .together = {{school[static_cast<size_t>(first + last - 1)].last,
                                   kSchoolDirector.section(u' ', -1)}}},
                    word(name, [&](office::WordDocument& d) { orders::OrderDocument::build(d, values); }));
            }
        }
    }

    // The application on the letterhead, for forty athletes.
    {
        competitions::ApplicationValues application;
        application.letterhead = letterhead;
        application.clubFullName = kSchoolFull;
        application.clubName = kSchoolFull;
        application.eventName = u"Первенстве Приволжского федерального округа"_s;
        application.from = u"14.11.2026"_s;
        application.to = u"15.11.2026"_s;
        competitions::ApplicationTable table;
        table.heading = u"Индивидуальная программа"_s;
        table.rowCount = static_cast<int>(names.size()) + 1;
        for (const QString& a : names)
            table.athletes.push_back({a, u"2013"_s, u"III вз"_s, u"II вз"_s, kCoach});
        application.tables.push_back(table);
        application.director = kSchoolDirector;
        add({.name = u"school-application"_s,
             .pictures = {{kLetterheadColour, {2000, 300}}},
             .rows = school,
             .heading = u"Виза"_s},
            word(u"school-application"_s,
                 [&](office::WordDocument& d) { competitions::ApplicationDocument::write(d, application); }));
    }

    // The club card with its logo.
    {
        const refbooks::ClubDocument::Inputs club =
            clubCard(QImage::fromData(bitmap({800, 600}, kLogoColour)), kSchoolFull,
                     u"СШОР № 2 «Велкора-Юг»"_s, kSchoolDirector);
        add({.name = u"school-club"_s, .pictures = {{kLogoColour, {800, 600}}}, .oneLine = {kSchoolDirector}},
            word(u"school-club"_s, [&](office::WordDocument& d) { refbooks::ClubDocument::build(d, club); }));

        // A logo three times as tall as wide leaves the card its first page.
        const refbooks::ClubDocument::Inputs tall =
            clubCard(QImage::fromData(bitmap({400, 1200}, kLogoColour)), kSchoolFull,
                     u"СШОР № 2 «Велкора-Юг»"_s, kSchoolDirector);
        add({.name = u"school-club-tall-logo"_s,
             .pictures = {{kLogoColour, {400, 1200}}},
             .oneLine = {kSchoolDirector},
             .pages = 1,
             .firstPage = {u"Юридический"_s, u"Генеральный"_s, u"Клубе:"_s, u"28.12.1996"_s},
             .everyWord = true},
            word(u"school-club-tall-logo"_s,
                 [&](office::WordDocument& d) { refbooks::ClubDocument::build(d, tall); }));
    }

    // A personal card with a phone's photo and a few competitions.
    {
        reports::CardAthlete card = cardAthlete(names.back(), bitmap({1200, 1600}, kPhotoColour));
        card.orderGroup = u"№ 2 от 09.01.2027"_s;
        card.group = u"Юниорки 2012-2013"_s;
        card.mail = u"preobrazhenskaya.yaroslavovna@example.org"_s;
        card.parents = u"Преображенская-Милославская Ольга Владимировна"_s;
        card.competitions.push_back({u"14.11.2026"_s,
                                     u"15.11.2026"_s,
                                     u"Первенство области"_s,
                                     {u"Скакалка"_s, u"Обруч"_s, u"Мяч"_s, u"Булавы"_s},
                                     kScore,
                                     u"12"_s,
                                     u"Индивидуальная"_s});
        card.competitions.push_back({kPaid, kPaid, u"Кубок города"_s, {}, kScore, u"1"_s, u"Групповая"_s});
        card.competitions.push_back(
            {kPaid, kPaid, u"Первенство школы"_s, {}, kScore, u"3"_s, u"Групповая"_s});
        add({.name = u"school-personal-card"_s,
             .pictures = {{kPhotoColour, {1200, 1600}}},
             .whole = {u"14.11.2026-15.11.2026"_s},
             .oneLine = {u"№ 2"_s},
             .pages = 1},
            word(u"school-personal-card"_s, [&](office::WordDocument& d) {
                reports::PersonalCard::write(d, {kSchoolFull, kSection}, card);
            }));

        // A skier's season: ten starts, each of four of the school's ten
        // kinds, the longest in every kind's column.
        reports::CardAthlete skier = cardAthlete(names.front(), bitmap({1200, 1600}, kPhotoColour));
        for (int n = 0; n < 10; ++n)
            skier.competitions.push_back({kFrom, kTo, u"Первенство Приволжского федерального округа"_s,
                                          skiKinds(n), kScore, QString::number(n + 1),
                                          n % 2 == 0 ? u"Индивидуальная"_s : u"Командная"_s});
        add({.name = u"school-personal-card-ski"_s, .everyWord = true},
            word(u"school-personal-card-ski"_s, [&](office::WordDocument& d) {
                reports::PersonalCard::write(d, {kSchoolFull, kSection}, skier);
            }));

        // Notes of a growing number of lines bring "Участие в соревнованиях:"
        // down to the page's foot and past it: wherever it falls, it prints
        // on the page of the first competition.
        for (int lines = kNotesFrom; lines < kNotesFrom + kNotesSteps; ++lines) {
            reports::CardAthlete noted = card;
            noted.note = QStringList(lines, u"Занимается по индивидуальному плану"_s).join(u'\n');
            const QString name = u"school-personal-card-notes-%1"_s.arg(lines);
            add({.name = name, .together = {{u"соревнованиях:"_s, u"области"_s}}},
                word(name, [&](office::WordDocument& d) {
                    reports::PersonalCard::write(d, {kSchoolFull, kSection}, noted);
                }));
        }
    }

    // The competition card and the month's statement of forty athletes.
    {
        const competitions::CompetitionCardValues card =
            competitionCard({kSchoolFull, kEvent, kSection, u"14.11.2026"_s, u"15.11.2026"_s,
                             u"Нижний Новгород"_s, u"Всероссийские"_s},
                            names, u"2012-2013"_s);
        add({.name = u"school-competition-card"_s,
             .whole = {u"2012-2013"_s},
             .rows = school,
             .heading = u"Спортсмен"_s},
            word(u"school-competition-card"_s,
                 [&](office::WordDocument& d) { competitions::CompetitionCard::write(d, card); }));

        // A ski and biathlon school's start: each athlete in four of ten
        // kinds, every kind's column holding all ten.
        competitions::CompetitionCardValues skiing = card;
        skiing.participants.resize(12);
        skiing.listCount = 12;
        for (size_t i = 0; i < skiing.participants.size(); ++i)
            skiing.participants[i].kinds = skiKinds(static_cast<int>(i));
        add({.name = u"school-competition-card-ski"_s, .everyWord = true, .fromRules = 2},
            word(u"school-competition-card-ski"_s,
                 [&](office::WordDocument& d) { competitions::CompetitionCard::write(d, skiing); }));

        const payments::MonthStatement statement = schoolsheets::december(
            kSchoolFull, names, u"2012-2013"_s, u"-1250.00"_s, u"Оплата через кассу, квитанция № 2"_s);
        add({.name = u"school-statement"_s,
             .whole = {u"2012-2013"_s},
             .oneLine = {u"№ 2"_s},
             .rows = school,
             .heading = u"Начислено"_s},
            word(u"school-statement"_s,
                 [&](office::WordDocument& d) { payments::WordStatement::write(d, statement); }));
    }

    // The diary's analysis of a season of eighty competitions, every other
    // one named for an athlete: more than a page at any size.
    {
        diary::AnalysisValues analysis;
        analysis.athlete = names.front();
        analysis.section = kSection;
        analysis.from = QDate(2026, 9, 1);
        analysis.to = QDate(2027, 5, 31);
        for (const QString& a : names) {
            analysis.calendar.push_back(
                calendarRow(u"Мемориал "_s + a, u"14.11.2026"_s, u"15.11.2026"_s, u"3"_s));
            analysis.calendar.push_back(
                calendarRow(u"Кубок города, этап"_s, u"21.11.2026"_s, u"22.11.2026"_s, u"5"_s));
        }
        add({.name = u"school-analysis"_s,
             .whole = {u"14.11.2026"_s, u"15.11.2026"_s},
             .rows = school,
             .heading = u"Название"_s},
            word(u"school-analysis"_s,
                 [&](office::WordDocument& d) { diary::AnalysisDocument::write(d, analysis); }));
    }

    QStringList files;
    for (const auto& [printed, path] : documents)
        files << path;
    const QString log = printing.printAll(files);
    for (const auto& [printed, path] : documents) {
        SCOPED_TRACE(printed.name.toStdString());
        const auto print = printing.printed(printed.name);
        ASSERT_TRUE(print) << log.toStdString();
        officefiles::keepForInspection(path);
        const QString& pdf = print->pdf;
        const auto& words = print->words;
        const int pages = print->pages;

        std::set<int> written;
        for (const auto& w : words)
            written.insert(w.page);
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(written.count(page)) << "page " << page << " of " << pages << " prints no word";
        if (printed.pages > 0) {
            EXPECT_LE(pages, printed.pages);
        }

        for (const QString& expected : printed.whole)
            EXPECT_TRUE(printedWhole(words, expected)) << "broken over two lines: " << expected.toStdString();
        if (printed.everyWord) {
            EXPECT_EQ(brokenWords(officefiles::readDocx(path), words), QStringList())
                << "broken over two lines";
        }
        if (printed.fromRules > 0) {
            EXPECT_EQ(crowdedWords(pdf, pages, words, printed.fromRules), QStringList())
                << "nearer than " << printed.fromRules << " pt to a rule of their cell";
        }
        for (const QString& expected : printed.firstPage)
            EXPECT_TRUE(pagesOf(words, expected).count(1))
                << "not on the first page: " << expected.toStdString();
        for (const QString& text : printed.oneLine) {
            const QStringList parts = text.split(u' ');
            bool found = false;
            for (size_t i = 0; i + parts.size() <= words.size() && !found; ++i) {
                bool same = true;
                for (qsizetype k = 0; k < parts.size() && same; ++k)
                    same = words[i + k].text == parts[k] && words[i + k].line == words[i].line;
                found = same;
            }
            EXPECT_TRUE(found) << "not on one line: " << text.toStdString();
        }

        // A row's first line, and its last line after it: on one page. (The
        // document may name her again further on.)
        std::set<int> rowPages;
        for (const SchoolAthlete& a : printed.rows) {
            const auto first = std::find_if(words.begin(), words.end(), [&a](const libreoffice::PdfWord& w) {
                return isToken(w, a.first);
            });
            const auto last = std::find_if(
                first, words.end(), [&a](const libreoffice::PdfWord& w) { return isToken(w, a.last); });
            if (last == words.end()) {
                ADD_FAILURE() << "no row of " << a.name.toStdString();
                continue;
            }
            EXPECT_EQ(first->page, last->page) << "a row broken over two pages: " << a.name.toStdString();
            rowPages.insert(first->page);
        }
        for (const auto& [first, second] : printed.together) {
            const auto last =
                std::find_if(words.rbegin(), words.rend(),
                             [&first](const libreoffice::PdfWord& w) { return w.text.contains(first); });
            const auto next = last == words.rend() ? words.end()
                                                   : std::find_if(last.base(), words.end(),
                                                                  [&second](const libreoffice::PdfWord& w) {
                                                                      return w.text.contains(second);
                                                                  });
            if (next == words.end()) {
                ADD_FAILURE() << "not printed: " << first.toStdString() << ", then " << second.toStdString();
                continue;
            }
            EXPECT_EQ(last->page, next->page)
                << first.toStdString() << " and " << second.toStdString() << " on different pages";
        }
        if (!printed.heading.isEmpty()) {
            EXPECT_GT(rowPages.size(), 1u) << "the table fits one page: nothing to repeat";
            const auto headed = pagesOfToken(words, printed.heading);
            for (int page : rowPages)
                EXPECT_TRUE(headed.count(page)) << "no heading row on page " << page;
        }

        for (const auto& [colour, pixels] : printed.pictures) {
            bool seen = false;
            for (int page = 1; page <= pages; ++page) {
                const auto drawn = pdfpictures::PdfPage::render(pdf, page);
                ASSERT_FALSE(drawn.isNull()) << "page " << page;
                const QRectF box = drawn.boxOf(colour);
                if (box.isEmpty())
                    continue;
                seen = true;
                SCOPED_TRACE("page " + std::to_string(page));
                EXPECT_TRUE(QRectF(QPointF(0, 0), drawn.size()).adjusted(-1, -1, 1, 1).contains(box));
                // A picture cut by the page's edge loses its shape.
                EXPECT_NEAR(box.width() / box.height(), double(pixels.width()) / pixels.height(),
                            0.02 * pixels.width() / pixels.height())
                    << "printed " << box.width() << " x " << box.height() << " pt";
                // A word's box reaches into the lines next to it: its middle is what it covers.
                const QRectF inner = box.adjusted(1, 1, -1, -1);
                for (const auto& w : words) {
                    const double h = w.bottom - w.top;
                    const QRectF wordBox(QPointF(w.left, w.top + h / 4), QPointF(w.right, w.bottom - h / 4));
                    if (w.page == page) {
                        EXPECT_FALSE(inner.intersects(wordBox))
                            << "a word on the picture: " << w.text.toStdString();
                    }
                }
            }
            EXPECT_TRUE(seen) << "the picture is not printed";
        }
    }
}

// --- a figure skater's year ---------------------------------------------------------------------

namespace {

// Fifteen competitions of four types, each type's two programmes as its
// kinds, most over two days, under the names a figure-skating school's
// calendar gives them.
reports::CardAthlete skaterSeason(const reports::CardAthlete& athlete) {
    using namespace Qt::StringLiterals;
    const QStringList types = {u"Индивидуальная"_s, u"Синхронное катание"_s, u"Парное катание"_s,
                               u"Танцы на льду"_s};
    const QStringList names = {u"Первенство Нижегородской области по фигурному катанию на коньках"_s,
                               u"Кубок города Нижнего Новгорода"_s,
                               u"Всероссийские соревнования «Хрустальный конёк»"_s,
                               u"Открытое первенство СШОР «Велкора»"_s};
    reports::CardAthlete card = athlete;
    for (int n = 0; n < 15; ++n) {
        const QString type = types[n % 4];
        const std::array<QString, 4> programmes =
            type == u"Танцы на льду"_s
                ? std::array<QString, 4>{u"Ритм-танец"_s, u"Произвольный танец"_s, {}, {}}
                : std::array<QString, 4>{u"Короткая программа"_s, u"Произвольная программа"_s, {}, {}};
        const QDate from = QDate(2026, 9, 12).addDays(14 * n);
        card.competitions.push_back(
            {from.toString(u"dd.MM.yyyy"_s), from.addDays(n % 3 == 0 ? 0 : 1).toString(u"dd.MM.yyyy"_s),
             names[n % names.size()], programmes, QString::number(120.5 + 2.25 * n, 'f', 2),
             QString::number(n % 8 + 1), type});
    }
    return card;
}

// A competition's name pasted as a calendar gives it, its place joined by
// commas without blanks: its last word is wider than the table can make room
// for at any size.
const QString kPastedName =
    QStringLiteral("Первенство Нижегородской области по фигурному катанию на "
                   "коньках,г.Дзержинск,ДС«Капролактамовец»,ул.Октябрьская,д.1,14.11.2026");

} // namespace

// A figure skater's card: "Индивидуальная" and "Синхронное катание" keep
// every word whole in the 40 pt type column, the dates of two days their
// line, with width from the competitions' names, which wrap anyway; the
// whole table at one size. A name that no size can hold changes nothing
// else: it breaks, and the table prints at the size and (within a point) the
// widths of the card without it.
TEST_F(PrintedDocumentsTest, AFigureSkatersCardKeepsEveryWordWholeAtItsOwnSize) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    using namespace Qt::StringLiterals;
    const reports::CardAthlete season = skaterSeason(cardAthlete(kAthletes.front(), {}));
    reports::CardAthlete pasted = season;
    pasted.competitions[7].name = kPastedName;
    const std::pair<QString, const reports::CardAthlete*> cards[] = {{u"skater-card"_s, &season},
                                                                     {u"skater-card-pasted"_s, &pasted}};
    QStringList files;
    for (const auto& [name, card] : cards)
        files << word(name, [&, card = card](office::WordDocument& d) {
            reports::PersonalCard::write(d, {kClubFull, kSection}, *card);
        });
    const QString log = printing.printAll(files);

    std::vector<std::vector<double>> grids;
    std::vector<int> sizes;
    for (size_t k = 0; k < std::size(cards); ++k) {
        const QString& name = cards[k].first;
        SCOPED_TRACE(name.toStdString());
        const auto print = printing.printed(name);
        ASSERT_TRUE(print) << log.toStdString();
        const QString& path = files[static_cast<qsizetype>(k)];
        officefiles::keepForInspection(path);
        const officefiles::Docx docx = officefiles::readDocx(path);
        const officefiles::DocxTable& events = *docx.tables().back();
        ASSERT_EQ(events.rows.size(), 16u);
        grids.push_back(events.grid);
        const int size = events.rows.back().cells.front().paragraphs.front().runs.front().halfPoints;
        sizes.push_back(size);
        for (const auto& row : events.rows)
            for (const auto& cell : row.cells)
                for (const auto& paragraph : cell.paragraphs)
                    for (const auto& run : paragraph.runs)
                        EXPECT_EQ(run.halfPoints, size) << "a size of its own: " << run.text.toStdString();

        const QStringList broken = brokenWords(docx, print->words);
        if (k == 0) {
            EXPECT_EQ(broken, QStringList()) << "broken over two lines";
        } else {
            for (const QString& piece : broken)
                EXPECT_TRUE(kPastedName.contains(piece)) << "broken over two lines: " << piece.toStdString();
        }
        EXPECT_EQ(crowdedWords(print->pdf, print->pages, print->words, 2), QStringList())
            << "nearer than 2 pt to a rule of their cell";
    }
    ASSERT_EQ(grids.size(), 2u);
    ASSERT_EQ(grids[0].size(), 10u);
    EXPECT_EQ(sizes[1], sizes[0]) << "the pasted name set the text smaller";
    // Within a point: the words before the pasted tail are not those of the
    // name it replaces, and their lines count as any other's.
    for (size_t c = 0; c < grids[0].size(); ++c)
        EXPECT_NEAR(grids[1][c], grids[0][c], 1.0) << "column " << c + 1;
    // The type column and the dates took what they lack from the names.
    EXPECT_GT(grids[0][9], 40);
    EXPECT_GT(grids[0][1], 60);
    EXPECT_LT(grids[0][2], 120);
}

// --- notes of every length ------------------------------------------------------------------------

namespace {

// A word of 43 letters, which a table can hold, and a document's address of
// 120 characters, which no size of its text can.
const QString kLongWord = QStringLiteral("Гиперэкстензионносгибательнокоординационный");
const QString kLink =
    QStringLiteral("https://disk.example.org/documents/AbCdEfGhIjKlMnOpQrStUvWxYz0123456789/"
                   "Oplata_dekabr_2026_kvitanciya_125.pdf?download=1");

// A cashier's log of at least `length` characters, a payment a line.
QString cashierLog(int length) {
    QString log = QStringLiteral("Журнал взносов:");
    for (int k = 1; log.size() < length; ++k)
        log += QStringLiteral("\nВзнос %1: 500.00 наличными через кассу, квитанция № %2 от 05.12.2026")
                   .arg(k)
                   .arg(100 + k);
    return log;
}

// A cashier's short receipts, one a line, some 800 characters in all: its
// first word "Начало" and its last "Конец", each with the note's number `n`.
QString cashierReceipts(int n) {
    QString note = QStringLiteral("Начало%1:").arg(n);
    for (int k = 1; note.size() < 790; ++k)
        note += QStringLiteral("\nВзнос %1: 500.00, чек %2").arg(k).arg(100 + k);
    return note + QStringLiteral("\nКонец%1").arg(n);
}

// A cashier's words, some 900 characters.
QString cashierWords() {
    QString note = QStringLiteral("Касса:");
    while (note.size() < 900)
        note +=
            QStringLiteral(" взнос внесён переводом, чек сохранён; бухгалтерия сверила сумму, долг прошлого "
                           "сезона погашен, следующая часть ожидается к двадцатому числу.");
    return note;
}

} // namespace

// A month's statement of forty athletes whose notes hold a pasted link
// beside a word of 43 letters, cashiers' notes of 800 and 900 characters and
// logs of 3,000 and 7,000, and the performed elements whose errors hold the
// link and the word. Only the link breaks: the long word prints whole in
// every place, the notes' column is as wide as without the link, and the
// elements keep to their page. The receipts of 800 characters, each taller
// than half a page, break over pages only between the rows they are written
// in, leaving at least three of their lines on either page.
TEST_F(PrintedDocumentsTest, ALinkInANoteBreaksAloneAndATallRowBreaksBetweenItsParts) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    using namespace Qt::StringLiterals;
    const QStringList names = schoolNames();
    const QString withWord = u"Оплата за курс «"_s + kLongWord + u"» внесена"_s;
    const QString withLink = u"Оплата по ссылке "_s + kLink + u" за курс «"_s + kLongWord + u"» внесена"_s;
    // The rows, from 1, of the receipts, the cashier's words and the logs;
    // the long word in sixteen of the others.
    const std::vector<int> receiptRows = {3, 4, 5, 6, 24};
    constexpr int kWordsRow = 20, kLogRows[] = {12, 30};
    const auto statement = [&](bool link) {
        payments::MonthStatement s = schoolsheets::december(kSchoolFull, names, u"2012-2013"_s);
        const auto note = [&s](int row) -> QString& {
            return s.rows[static_cast<size_t>(row - 1)][payments::MonthRow::Note];
        };
        for (const int row : receiptRows)
            note(row) = cashierReceipts(row);
        note(kWordsRow) = cashierWords();
        note(kLogRows[0]) = cashierLog(3000);
        note(kLogRows[1]) = cashierLog(7000);
        for (int row = 1, placed = 0; placed < 16; ++row)
            if (note(row).startsWith(u"Оплата"_s)) {
                note(row) = link ? withLink : withWord;
                ++placed;
            }
        return s;
    };
    const QString linked = word(u"statement-link"_s, [&](office::WordDocument& d) {
        payments::WordStatement::write(d, statement(true));
    });
    const QString plain = word(u"statement-no-link"_s, [&](office::WordDocument& d) {
        payments::WordStatement::write(d, statement(false));
    });
    elements::PerformedDocument::Values performed{names.front(), kSection, kPaid, {}};
    const office::Picture symbol = office::Picture::fromData(bitmap({150, 60}, QColor(40, 120, 40)));
    for (int i = 0; i < 2; ++i)
        performed.rows.push_back({symbol,
                                  u"0.5"_s,
                                  u"Шпагат в кольцо"_s,
                                  withLink,
                                  u"Недостаточная растяжка"_s,
                                  u"Упражнения на гибкость"_s,
                                  {}});
    const QString elementsPath = word(u"performed-link"_s, [&](office::WordDocument& d) {
        elements::PerformedDocument::write(d, performed);
    });
    const QString log = printing.printAll({linked, plain, elementsPath});

    int elementPages = 0;
    for (const auto& [name, path, places] :
         {std::tuple{u"statement-link"_s, linked, 16}, std::tuple{u"statement-no-link"_s, plain, 16},
          std::tuple{u"performed-link"_s, elementsPath, 2}}) {
        SCOPED_TRACE(name.toStdString());
        const auto print = printing.printed(name);
        ASSERT_TRUE(print) << log.toStdString();
        officefiles::keepForInspection(path);
        const auto& words = print->words;
        EXPECT_EQ(std::count_if(words.begin(), words.end(),
                                [](const libreoffice::PdfWord& w) { return w.text.contains(kLongWord); }),
                  places)
            << "broken over two lines: " << kLongWord.toStdString();
        for (const QString& piece : brokenWords(officefiles::readDocx(path), words))
            EXPECT_TRUE(kLink.contains(piece)) << "broken over two lines: " << piece.toStdString();
        if (!name.startsWith(u"statement"_s)) {
            elementPages = print->pages;
            continue;
        }
        for (const int row : receiptRows) {
            const auto find = [&](const QString& text) {
                return std::find_if(words.begin(), words.end(),
                                    [&](const libreoffice::PdfWord& w) { return w.text == text; });
            };
            const auto first = find(u"Начало%1:"_s.arg(row));
            const auto last = find(u"Конец%1"_s.arg(row));
            ASSERT_NE(first, words.end()) << row;
            ASSERT_NE(last, words.end()) << row;
            if (first->page == last->page)
                continue;
            // Taller than half a page, the receipts break between the rows
            // they are written in: some lines on either page, never one or two.
            EXPECT_EQ(last->page, first->page + 1) << row;
            int before = 1, after = 1; // the first and the last line
            for (const auto& w : words) {
                if (w.text != u"Взнос"_s || std::abs(w.left - first->left) > 2)
                    continue;
                before += w.page == first->page && w.top > first->top ? 1 : 0;
                after += w.page == last->page && w.top < last->top ? 1 : 0;
            }
            EXPECT_GE(before, 3) << "the receipts of row " << row << " on page " << first->page;
            EXPECT_GE(after, 3) << "the receipts of row " << row << " on page " << last->page;
        }
    }
    EXPECT_EQ(elementPages, 1);
    const auto grid = [](const QString& path) { return officefiles::readDocx(path).tables().back()->grid; };
    const std::vector<double> withGrid = grid(linked), withoutGrid = grid(plain);
    ASSERT_EQ(withGrid.size(), withoutGrid.size());
    for (size_t c = 0; c < withGrid.size(); ++c)
        EXPECT_NEAR(withGrid[c], withoutGrid[c], 0.05) << "column " << c + 1;
}

// --- a synchronized swimmer's year --------------------------------------------------------------

namespace {

// Fifteen individual starts of a school of synchronized swimming, each on
// one day, each in the technical and the free programme; one of them
// pasted from a calendar with its place, its last word wider than the
// competitions' column.
reports::CardAthlete swimmerSeason(const reports::CardAthlete& athlete) {
    using namespace Qt::StringLiterals;
    const QStringList names = {u"Кубок города"_s, u"Первенство школы"_s, u"Первенство области"_s};
    reports::CardAthlete card = athlete;
    for (int n = 0; n < 15; ++n) {
        const QString from = QDate(2026, 9, 12).addDays(14 * n).toString(u"dd.MM.yyyy"_s);
        card.competitions.push_back({from,
                                     from,
                                     n == 7 ? kPastedName : names[n % names.size()],
                                     {u"Техническая программа"_s, u"Произвольная программа"_s, {}, {}},
                                     QString::number(70.5 + 1.25 * n, 'f', 4),
                                     QString::number(n % 8 + 1),
                                     u"Индивидуальная"_s});
    }
    return card;
}

} // namespace

// A synchronized swimmer's card of fifteen individual starts keeps
// "Индивидуальная" whole on every row at the card's own 10 pt, though the
// pasted name, wherever it stands, could be held at 7 pt by taking all the
// room the other columns spare: the type column, which lacks least, is
// served first, and only the pasted word breaks.
TEST_F(PrintedDocumentsTest, ASwimmersCardKeepsItsTypeWholeBesideAPastedName) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    using namespace Qt::StringLiterals;
    const reports::CardAthlete season = swimmerSeason(cardAthlete(kAthletes.front(), {}));
    const QString path = word(u"swimmer-card"_s, [&](office::WordDocument& d) {
        reports::PersonalCard::write(d, {kClubFull, u"Синхронное плавание"_s}, season);
    });
    const QString log = printing.printAll({path});
    const auto print = printing.printed(u"swimmer-card"_s);
    ASSERT_TRUE(print) << log.toStdString();
    officefiles::keepForInspection(path);
    const officefiles::Docx docx = officefiles::readDocx(path);
    for (const QString& piece : brokenWords(docx, print->words))
        EXPECT_TRUE(kPastedName.contains(piece)) << "broken over two lines: " << piece.toStdString();
    EXPECT_EQ(std::count_if(print->words.begin(), print->words.end(),
                            [](const libreoffice::PdfWord& w) { return w.text == u"Индивидуальная"_s; }),
              15);
    for (const auto& row : docx.tables().back()->rows)
        for (const auto& cell : row.cells)
            for (const auto& paragraph : cell.paragraphs)
                for (const auto& run : paragraph.runs)
                    EXPECT_EQ(run.halfPoints, 20) << "set smaller: " << run.text.toStdString();
}
