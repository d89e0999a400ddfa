/*
 * Builds the application in two phases: load gathers every text from the database and the state
 * into an ApplicationValues, then write types it into Word without touching the database. The
 * plan, made beforehand, decides the tables; load fills each with the matching entries of the
 * participants' list, and table draws it. run joins the steps and depends on their order: the
 * dialog must have filled the state before the type check and the plan read it. The small text
 * helpers (padding, teamLine, dates, representativeLine) take plain values, so their rules hold
 * without a document.
 */
#include "competitions/documents/ApplicationDocument.h"

#include "competitions/documents/AthleteLookup.h"
#include "competitions/documents/StoredText.h"
#include "core/MainState.h"
#include "platform/office/Picture.h"
#include "platform/office/WordDocument.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <cmath>

namespace competitions {
namespace {

const QStringList kHeaders = {QStringLiteral("№"),
                              QStringLiteral("ФИО"),
                              QStringLiteral("Год рождения"),
                              QStringLiteral("Разряд имеет"),
                              QStringLiteral("Выступает по разряду"),
                              QStringLiteral("ФИО тренера"),
                              QStringLiteral("Виза врача")};

QString line(int count) {
    return QString(count, u'_');
}

// What is signed for when no name is stored.
QString blankSignature() {
    return line(25) + u'/';
}

void table(office::WordDocument& document, const ApplicationTable& planned) {
    // The planned count comes from stored participations, or from the list, and can differ from
    // the athletes really found. The larger number wins: a plan of 4 rows with 5 athletes gives 6
    // rows, so the filling loop never runs past the table; a plan of 6 with 3 athletes gives 6,
    // the last two empty.
    const int rows = std::max(planned.rowCount, static_cast<int>(planned.athletes.size()) + 1);
    office::WordTable& t = document.addTable(rows, 7);
    t.setKeepWithHeading(true);
    t.setAllowBreakAcrossPages(false);
    t.setBorders(true);
    t.row(1).height = 20;
    const double widths[] = {25, 140, 60, 60, 60, 100, 90};
    // Word columns count from 1 and the arrays from 0, hence the c - 1 here and for the headings
    // below; both arrays must keep seven entries.
    for (int c = 1; c <= 7; ++c)
        t.setColumnWidth(c, widths[c - 1]);
    t.range(1, 1, 1, 7).setAlignment(office::Align::Center);
    // A table with only its header has no row 2, so a range from 2 to rows would run backwards.
    if (rows > 1) {
        t.range(2, 3, rows, 4).setAlignment(office::Align::Center);
        t.range(2, 1, rows, 7).setFontSize(14);
    }
    t.range(1, 1, rows, 7).setVerticalAlignment(office::VerticalAlign::Center);
    for (int c = 1; c <= 7; ++c)
        t.cell(1, c).setText(kHeaders[c - 1]);
    t.row(1).heading = true;

    // Row 1 is the header, so athletes start at row 2 and the printed number is row - 1.
    int row = 2;
    for (const ApplicationAthlete& a : planned.athletes) {
        t.cell(row, 1).setText(QString::number(row - 1));
        t.cell(row, 2).setText(a.name);
        t.cell(row, 3).setText(a.year);
        t.cell(row, 4).setText(a.grade);
        t.cell(row, 5).setText(a.programme);
        t.cell(row, 6).setText(a.coach);
        ++row;
    }
}

} // namespace

int ApplicationDocument::padding(int nameLength) {
    // 40 - L / 2 = (80 - L) / 2; an odd 80 - L lies halfway between two
    // whole numbers and goes to the even one.
    const int twice = 80 - nameLength;
    int p = twice / 2;
    // Comparing with 0 rather than 1 also catches negative odd numbers, whose remainder in C++ is
    // -1.
    if (twice % 2 != 0) {
        // A name of 5 characters leaves 75: below is 37, odd, so p becomes 38. A name of 7 leaves
        // 73: below is 36, already even, and stays. At 81 characters -1 / 2.0 is floored to -1 and
        // raised to 0.
        const int below = static_cast<int>(std::floor(twice / 2.0));
        p = below % 2 == 0 ? below : below + 1;
    }
    // Past 81 characters there is no room left for blanks: the name stands alone.
    return std::max(p, 0);
}

QString ApplicationDocument::teamLine(const QString& clubName) {
    // Both sides get the same run, so a 20-character name stands between two runs of 30 blanks.
    // The closing underscore is a visible character after the trailing blanks.
    const QString blanks(padding(static_cast<int>(clubName.size())), u' ');
    return blanks + clubName + blanks + u'_';
}

QString ApplicationDocument::dates(const QString& from, const QString& to) {
    return from == to ? from : from + QStringLiteral(" - ") + to;
}

QString ApplicationDocument::representativeLine(const QString& name, const QString& phone) {
    return phone.isEmpty() ? name : name + QStringLiteral("тел.") + phone;
}

ApplicationValues ApplicationDocument::load(const db::Database& database, const MainState& state,
                                            const QString& eventKey, const std::vector<PlannedTable>& plan,
                                            const std::vector<ParticipantRow>& list,
                                            const std::function<void(int)>& progress) {
    ApplicationValues a;
    const auto h = database.queryOne(
        QStringLiteral("SELECT EVENTS_H_DATE_FROM, EVENTS_H_DATE_TO, EVENTS_H_DOCTOR, EVENTS_H_REP_1, "
                       "EVENTS_H_REP_2, EVENTS_H_REP_3, EVENTS_H_REP_4, EVENTS_H_REP_5, EVENTS_H_REP_TEL_1, "
                       "EVENTS_H_REP_TEL_2, EVENTS_H_REP_TEL_3, EVENTS_H_REP_TEL_4, EVENTS_H_REP_TEL_5 "
                       "FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ? ORDER BY EVENTS_H_ID LIMIT 1"),
        {eventKey});
    if (!h)
        throw core::JobError(3021, StoredText::missingCompetition());
    a.from = StoredText::date(h->at(0));
    a.to = StoredText::date(h->at(1));
    a.doctor = h->at(2).toString();
    // The query lists the five names first and the five phones after them, so name n is in column
    // 3 + n and its phone in 8 + n: for n = 2, columns 5 and 10. A column added before them shifts
    // both offsets.
    for (int n = 0; n < 5; ++n)
        a.representatives[static_cast<size_t>(n)] = {h->at(3 + n).toString(), h->at(8 + n).toString()};
    // A missing club row is no error: the letterhead and the director stay empty, and write then
    // prints the club's full name and a blank line to sign.
    if (const auto club =
            database.queryOne(QStringLiteral("SELECT CLUB_HEADER, CLUB_DIR FROM CLUB ORDER BY ID LIMIT 1"))) {
        a.letterhead = club->at(0).toBlob();
        a.director = club->at(1).toString();
    }
    a.clubFullName = state.ClubFullName;
    a.clubName = state.ClubName;
    a.eventName = state.ReqEvent;

    // One lookup serves all tables, so its statement is prepared once and not for each athlete.
    AthleteLookup athletes(database);
    const int count = static_cast<int>(plan.size());
    for (int i = 0; i < count; ++i) {
        const PlannedTable& planned = plan[static_cast<size_t>(i)];
        // The whole list is walked again for each table, so the progress starts over at 0 each
        // time instead of adding up across tables.
        if (progress)
            progress(0);
        ApplicationTable t{
            ApplicationPlan::printedHeading(planned.heading, i + 1, count), planned.rowCount, {}};
        int position = 0;
        for (const ParticipantRow& entry : list) {
            ++position;
            // An entry whose type matches no planned filter appears in no table. A null filter
            // equals an empty type, which is how the single table of a section without types
            // collects the untyped entries.
            if (entry.type == planned.filter) {
                // The name and the grade performed at come from the entry; the year, the grade
                // held and the coach come from the athlete's row, where a NULL becomes an empty
                // cell.
                if (const auto athlete = athletes.find(entry.girlKey))
                    t.athletes.push_back({entry.name, athlete->year.value_or(QString()),
                                          athlete->grade.value_or(QString()), entry.prog,
                                          athlete->coach.value_or(QString())});
            }
            // Reported for skipped entries too, so the position always ends at the size of the
            // list.
            if (progress)
                progress(position);
        }
        a.tables.push_back(std::move(t));
    }
    return a;
}

void ApplicationDocument::write(office::WordDocument& document, const ApplicationValues& a) {
    office::ParagraphFormat& first = document.paragraph();
    first.alignment = office::Align::Center;
    first.spaceBefore = 0;
    first.spaceAfter = 0;
    first.spaceBeforeAuto = false;
    office::PageSetup& page = document.pageSetup();
    office::CharFormat& font = document.font();
    // Shorter data, an empty value included, counts as no letterhead, and the club's full name is
    // typed in its place. The side margins are zero only while the picture goes in; both branches
    // come back to 1.5 cm below, while the 1 cm top margin set here remains.
    if (a.letterhead.size() >= kLetterheadBytes) {
        page.leftMargin = 0;
        page.rightMargin = 0;
        page.topMargin = office::cm(1);
        // The letterhead goes in directly: the user's clipboard is left alone.
        document.insertFloatingPicture(office::Picture::fromData(a.letterhead), {-40.0, -25});
        // The picture floats and takes no room in the text, so these empty paragraphs move the
        // title down.
        document.typeParagraphs(10);
    } else {
        page.leftMargin = office::cm(1.5);
        page.rightMargin = office::cm(1.5);
        font.bold = true;
        font.name = QStringLiteral("Times New Roman");
        font.setSize(16);
        document.typeText(a.clubFullName);
        document.typeParagraphs(2);
    }

    document.paragraph().alignment = office::Align::Center;
    page.leftMargin = office::cm(1.5);
    page.rightMargin = office::cm(1.5);
    font.bold = true;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(14);
    document.typeText(QStringLiteral("ЗАЯВКА"));
    document.typeParagraphs(2);
    document.typeText(QStringLiteral("от команды "));
    font.underline = office::Underline::Single;
    document.typeText(teamLine(a.clubName));
    // The format stays on for whatever is typed next, so the underline has to be switched off
    // before the following text; the signatures below do the same.
    font.underline = office::Underline::None;
    document.typeParagraphs(2);
    document.typeText(QStringLiteral("на участие в ") + a.eventName + u' ' + dates(a.from, a.to));

    for (const ApplicationTable& t : a.tables) {
        document.typeParagraphs(2);
        document.paragraph().alignment = office::Align::Left;
        font.setSize(12);
        font.bold = true;
        document.typeText(t.heading);
        document.typeParagraph();
        font.setSize(10);
        font.bold = false;
        table(document, t);
    }

    // The last table left the font at 10 pt; without tables it is still the title's bold 14 pt.
    // Setting everything again makes the signature lines look the same in both cases.
    font.setSize(12);
    font.italic = false;
    font.bold = false;
    document.paragraph().alignment = office::Align::Left;
    document.typeParagraphs(2);
    document.typeText(QStringLiteral("К соревнованиям допущено ") + line(46) + QStringLiteral(" человек"));
    document.typeParagraphs(2);
    document.typeText(QStringLiteral("Врач  /") + line(43) + QStringLiteral("/ /"));
    font.underline = office::Underline::Single;
    document.typeText(a.doctor.isEmpty() ? blankSignature() : a.doctor + u'/');
    font.underline = office::Underline::None;
    document.typeParagraphs(2);
    document.typeText(QStringLiteral("Представители команды:"));
    document.typeParagraph();
    for (const auto& [name, phone] : a.representatives) {
        // The five places may have gaps: an empty one is skipped without a blank line, and a phone
        // stored without a name is not printed.
        if (name.isEmpty())
            continue;
        document.typeText(representativeLine(name, phone));
        document.typeParagraph();
    }
    document.typeParagraph();
    document.typeText(QStringLiteral("Судья (ФИО, полностью) /") + line(21) + QStringLiteral(" / ") +
                      line(16) + QStringLiteral(" / категория"));
    document.typeParagraphs(2);
    document.typeText(QStringLiteral("Ген. директор (организации)  /") + line(27) + QStringLiteral(" //"));
    font.underline = office::Underline::Single;
    document.typeText(a.director.isEmpty() ? blankSignature() : a.director + u'/');
    font.underline = office::Underline::None;
}

core::OfficeJob::Result ApplicationDocument::run(const Context& context,
                                                 const std::vector<ParticipantRow>& list,
                                                 const std::function<void()>& askParameters) {
    // A reference, so the values the dialog leaves in the state are seen below; a copy taken here
    // would hold the old ones.
    const MainState& s = context.state;
    askParameters();
    if (s.ExitReq)
        return {};
    // Checked before the plan and the Word job, so a type nobody in the list has ends with a
    // warning and no document. The choice of all types skips the check, since its tables may be
    // empty.
    if (s.ReqType != RequestStore::kAllTypes && ApplicationPlan::countOfType(list, s.ReqType) == 0) {
        ui::prompt().msgBox(ApplicationPlan::missingTypeWarning(s.ReqType), ui::Buttons::Ok,
                            ui::Icon::Warning);
        return {};
    }
    const QString eventKey = s.EventNumber;
    const std::vector<PlannedTable> plan =
        ApplicationPlan::read(context.database, s.SectionKEY, eventKey, s.ReqType, s.ReqName, list);

    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Заявка");
    spec.retrySteps = false;
    return core::OfficeJob(std::move(spec))
        .runWord([&](office::WordDocument& document, core::OfficeJob& job) {
            job.setProgressMax(static_cast<double>(list.size()));
            job.setProgressValue(0);
            // One transaction spans all reads of load, so the competition, the club and the
            // athletes come from the same state of the database. It is committed before write,
            // which keeps it from staying open during the slower work in Word. The plan was read
            // earlier, outside it.
            db::Transaction reading(context.database);
            const ApplicationValues values = load(context.database, s, eventKey, plan, list,
                                                  [&job](int position) { job.setProgressValue(position); });
            reading.commit();
            write(document, values);
        });
}

} // namespace competitions
