/*
 * Builds one athlete's personal card in two separate steps. load gathers everything from the
 * athlete's record and the EVENTS table into a CardAthlete of ready texts, and write lays that
 * structure out in the Word document without touching the data file. The small line builders in
 * between decide how grades, the certificate and the dates read. write works from the top of the
 * card down, setting font and paragraph before the text they are meant for, so the order of its
 * statements is the order on the page.
 */
#include "reports/PersonalCard.h"

#include "reports/DateOrder.h"
#include "reports/SheetValue.h"

#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "platform/office/Picture.h"
#include "platform/office/WordDocument.h"

namespace reports {
namespace {

// The grades from the highest down, as the card names them.
const char* const kGradeLabels[8] = {
    "МС, Приказ: ",     "КМС, Приказ: ",  "I вз, Приказ: ",  "II вз, Приказ: ",
    "III вз, Приказ: ", "I юн, Приказ: ", "II юн, Приказ: ", "III юн, Приказ: "};
// One index means the same grade in this array, in kGradeLabels and in CardAthlete::gradeOrders,
// so the three must keep one order: index 1 joins GIRL_KMS to "КМС, Приказ: ".
const char* const kGradeFields[8] = {"GIRL_MS",  "GIRL_KMS", "GIRL_1VZ", "GIRL_2VZ",
                                     "GIRL_3VZ", "GIRL_1UN", "GIRL_2UN", "GIRL_3UN"};

struct Title {
    const char* text;
    double width; // points; 0: as a new table gives it
};
// Entry i is the title of table column i + 1. write fills the cells by fixed column numbers, so a
// title moved here needs its value moved there too.
const Title kCompetitionTitles[10] = {{"№", 25},     {"Дата", 60}, {"Соревнование", 120}, {"Вид 1", 0},
                                      {"Вид 2", 0},  {"Вид 3", 0}, {"Вид 4", 0},          {"Баллы", 40},
                                      {"Место", 40}, {"Тип", 40}};

// Word's theme colour "background 1, darker 25 %" of the title row.
constexpr std::int32_t kTitleShading = -603930625;

// The photo prints no taller than the 3 x 4 cm photo glued into a paper
// card, however many pixels a phone gave it: with its data table and a few
// competitions the card keeps to one page.
constexpr double kPhotoHeight = office::cm(4);

} // namespace

// Stops at the first order that is not blank, so lower grades are never shown beside a higher one.
// With orders at indexes 2 and 4 the line is "I вз, Приказ: " and the order at 2. Trimming serves
// the test alone; the order keeps its own spaces.
QString PersonalCard::gradeLine(const std::array<QString, 8>& gradeOrders) {
    for (size_t i = 0; i < gradeOrders.size(); ++i)
        if (!gradeOrders[i].trimmed().isEmpty())
            return QString::fromUtf8(kGradeLabels[i]) + gradeOrders[i];
    return {};
}

QString PersonalCard::certificateLine(const QString& number, const QString& until) {
    if (number.isEmpty())
        return {};
    return number + QStringLiteral(" до ") + until;
}

// Compares the finished texts, so two missing dates count as equal and give an empty text, not a
// lone dash.
QString PersonalCard::competitionDates(const QString& from, const QString& to) {
    if (from == to)
        return from;
    return from + QLatin1Char('-') + to;
}

// The order here is the order of the rows on the card. write creates its table with a fixed 23
// rows, so adding or removing an entry means changing that number as well.
std::vector<std::pair<QString, QString>> PersonalCard::dataRows(const CardHeader& header,
                                                                const CardAthlete& a) {
    return {
        {QStringLiteral("Секция:"), header.sectionName},
        {QStringLiteral("Дата рождения:"), a.birthDate},
        {QStringLiteral("Приказ о зачислении в школу:"), a.orderSchool},
        {QStringLiteral("Приказ о зачислении в группу:"), a.orderGroup},
        {QStringLiteral("Приказ о переводе:"), a.orderTransfer},
        {QStringLiteral("Приказ об отчислении:"), a.orderExpulsion},
        {QStringLiteral("Группа:"), a.group},
        {QStringLiteral("Тренировочная база:"), a.base},
        {QStringLiteral("Тренер:"), a.coach},
        {QStringLiteral("Разряд:"), gradeLine(a.gradeOrders)},
        {QStringLiteral("Домашний адрес:"), a.address},
        {QStringLiteral("Телефон:"), a.phone},
        {QStringLiteral("E-mail:"), a.mail},
        {QStringLiteral("Имя родителей:"), a.parents},
        {QStringLiteral("Место рождения:"), a.birthPlace},
        {QStringLiteral("Свидетельство о рождении:"), a.birthCertificate},
        {QStringLiteral("Паспорт:"), a.passport},
        {QStringLiteral("Школа (детский сад):"), a.school},
        {QStringLiteral("Предыдущая организация:"), a.previous},
        {QStringLiteral("Стаж в спорте с:"), a.since},
        {QStringLiteral("Медицинский полис:"), a.policy},
        {QStringLiteral("Медицинская справка:"), certificateLine(a.certificateNumber, a.certificateUntil)},
        {QStringLiteral("Примечания:"), a.note},
    };
}

CardAthlete PersonalCard::load(const db::Database& database, const db::Record& girl) {
    const auto text = [&girl](const char* field) { return girl[field].toString(); };
    CardAthlete a;
    a.name = text("GIRL_NAME");
    a.photo = girl["GIRL_PHOTO"].toBlob();
    a.birthDate = dateText(girl["GIRL_DOB"]);
    a.orderSchool = text("GIRL_IN");
    a.orderGroup = text("GIRL_IN_GR");
    a.orderTransfer = text("GIRL_TRANS");
    a.orderExpulsion = text("GIRL_OUT");
    a.group = text("GIRL_GROUP");
    a.base = text("GIRL_BASE");
    a.coach = text("GIRL_COACH");
    // The field's position in kGradeFields becomes the position in gradeOrders, which is what lets
    // gradeLine find the highest grade by index alone.
    for (size_t i = 0; i < a.gradeOrders.size(); ++i)
        a.gradeOrders[i] = text(kGradeFields[i]);
    a.address = text("GIRL_ADDRESS");
    a.phone = text("GIRL_TEL1");
    a.mail = text("GIRL_MAIL");
    a.parents = text("GIRL_PARNAME");
    a.birthPlace = text("GIRL_MESTO");
    a.birthCertificate = text("GIRL_SVID");
    a.passport = text("GIRL_PASS");
    a.school = text("GIRL_SCHOOL");
    a.previous = text("GIRL_PRED");
    a.since = text("GIRL_STAZH");
    a.policy = text("GIRL_POLIS");
    a.certificateNumber = text("GIRL_SPRAVKA_N");
    a.certificateUntil = dateText(girl["GIRL_SPRAVKA_DATE"]);
    a.note = text("GIRL_NOTE");

    // The loop below reads these columns by position: 0 and 1 are the dates, 2 the name, 3 to 6
    // the four kinds, 7 to 9 score, place and type. A column inserted in the middle shifts all the
    // later ones.
    auto events = database.query(
        QStringLiteral(
            "SELECT EVENT_DATE, EVENT_TO, EVENT_NAME, EVENT_V1, EVENT_V2, EVENT_V3, EVENT_V4, "
            "EVENT_BALL, EVENT_RES, EVENT_GROUP FROM EVENTS WHERE EVENT_PARENT = ? ORDER BY EVENT_ID"),
        {girl["GIRL_KEY"].toString()});
    // Must run before the rows become texts: it needs the records with their EVENT_DATE field, and
    // the resulting order also fixes the numbers in the card's first column.
    sortByDate(events, QStringLiteral("EVENT_DATE"));
    a.competitions.reserve(events.size());
    for (const db::Record& r : events) {
        CardCompetition c;
        c.from = dateText(r.at(0));
        c.to = dateText(r.at(1));
        c.name = r.at(2).toString();
        for (int k = 0; k < 4; ++k)
            c.kinds[static_cast<size_t>(k)] = r.at(3 + k).toString();
        c.score = r.at(7).toString();
        c.place = r.at(8).toString();
        c.type = r.at(9).toString();
        a.competitions.push_back(std::move(c));
    }
    return a;
}

// Expects the cursor where the card is to start. Font and paragraph settings are made anew at the
// top, since the previous card of the same document leaves its own smaller, lighter font behind.
void PersonalCard::write(office::WordDocument& doc, const CardHeader& header, const CardAthlete& a) {
    using office::Align;
    office::ParagraphFormat& p = doc.paragraph();
    p.leftIndent = office::cm(0.25);
    p.spaceBeforeAuto = false;
    p.spaceAfterAuto = false;
    p.spaceBefore = 0;
    p.spaceAfter = 0;
    // Set ahead of the photo, whose width limit is read from this page setup.
    doc.pageSetup().leftMargin = office::cm(1.5);

    doc.font().bold = true;
    doc.font().name = QStringLiteral("Times New Roman");
    doc.font().setSize(16);
    doc.paragraph().alignment = Align::Center;
    doc.typeText(header.clubFullName);
    doc.typeParagraph();
    doc.typeText(a.name);
    doc.typeParagraph();
    doc.paragraph().alignment = Align::Left;

    // A blob of 100 bytes or fewer, an empty one included, counts as no photo and adds no
    // paragraph; from 101 bytes on it is read as a picture.
    if (a.photo.size() > kPhotoThreshold) {
        const office::Picture photo = office::Picture::fromData(a.photo);
        doc.paragraph().alignment = Align::Center;
        doc.insertPicture(photo, office::sizeWithin(photo.naturalSize(),
                                                    QSizeF(doc.pageSetup().textWidth(), kPhotoHeight)));
        doc.typeParagraph();
        // Ends the centring that was meant for the photo's line, so that the following text starts
        // at the left.
        doc.paragraph().alignment = Align::Left;
    }

    doc.typeParagraph();
    doc.font().setSize(14);
    doc.font().bold = false;
    // 23 matches the length of dataRows. The loop below goes by the length of the list, so a
    // longer list would address rows this table does not have.
    office::WordTable& data = doc.addTable(23, 2);
    data.setBorders(true);
    data.setColumnWidth(1, 200);
    data.setColumnWidth(2, 332);
    const auto rows = dataRows(header, a);
    // Table rows count from 1 and the vector from 0, hence r - 1.
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        data.cell(r, 1).setText(rows[static_cast<size_t>(r - 1)].first);
        data.cell(r, 2).setText(rows[static_cast<size_t>(r - 1)].second);
    }

    doc.typeParagraph();
    doc.typeText(QStringLiteral("Участие в соревнованиях:"));
    if (a.competitions.empty())
        return;

    // At least 1 here, as a card without competitions has already ended after its heading line.
    // The titles take one extra row: 3 competitions make a table of 4 rows.
    const int n = static_cast<int>(a.competitions.size());
    doc.font().setSize(10);
    office::WordTable& events = doc.addTable(n + 1, 10);
    events.setKeepWithHeading(true);
    events.setBorders(true);
    events.row(1).height = 20;
    for (int c = 1; c <= 10; ++c)
        if (kCompetitionTitles[c - 1].width > 0)
            events.setColumnWidth(c, kCompetitionTitles[c - 1].width);
    events.range(1, 1, 1, 10).setShading(office::wordColor(kTitleShading)).setAlignment(Align::Center);
    // Centres only "Вид 1" to "Тип" below the title row; number, dates and competition name in
    // columns 1 to 3 keep the table's own alignment.
    if (n > 0)
        events.range(2, 4, n + 1, 10).setAlignment(Align::Center);
    events.range(1, 1, n + 1, 10).setVerticalAlignment(office::VerticalAlign::Center);
    for (int c = 1; c <= 10; ++c)
        events.cell(1, c).setText(QString::fromUtf8(kCompetitionTitles[c - 1].text));
    events.row(1).allowBreakAcrossPages = false;
    // Word repeats a heading row at the top of each page the table runs onto, so a long list keeps
    // its titles.
    events.row(1).heading = true;
    // i is both the number shown and the place in the list; the titles push it one row down, so
    // competition 3 stands in row 4.
    for (int i = 1; i <= n; ++i) {
        const CardCompetition& e = a.competitions[static_cast<size_t>(i - 1)];
        const int r = i + 1;
        events.cell(r, 1).setText(QString::number(i));
        events.cell(r, 2).setText(competitionDates(e.from, e.to));
        events.cell(r, 3).setText(e.name);
        // k from 0 to 3 fills columns 4 to 7.
        for (int k = 0; k < 4; ++k)
            events.cell(r, 4 + k).setText(e.kinds[static_cast<size_t>(k)]);
        events.cell(r, 8).setText(e.score);
        events.cell(r, 9).setText(e.place);
        events.cell(r, 10).setText(e.type);
    }
}

} // namespace reports
