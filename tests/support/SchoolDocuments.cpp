/*
 * Writes the documents of a generated school into a folder and returns, for each, a record of what
 * was put in it, so that the print can be held against it. `writeDocuments` checks the wanted
 * names and hands over to `Writer`, whose `writeAll` goes through the kinds in a fixed order. A
 * document starts with `begin`, which gives a record or null; its values are then gathered and
 * noted in the record side by side, and `word` or `excel` makes the file. The reports differ: they
 * read a temporary data file filled from the school, and their finished workbook is copied over.
 * That data file also supplies the order templates, and opens at first use.
 */
#include "support/SchoolDocuments.h"

#include "attendance/JournalSheet.h"
#include "competitions/documents/ApplicationDocument.h"
#include "competitions/documents/ApplicationPlan.h"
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
#include "platform/db/Database.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"
#include "refbooks/ClubDocument.h"
#include "reports/CompetitionsReport.h"
#include "reports/MainDataReport.h"
#include "reports/OrdersReport.h"
#include "reports/PaymentsReport.h"
#include "reports/PersonalCard.h"
#include "support/DataRows.h"
#include "support/PrintedFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <stdexcept>

namespace school {

using namespace Qt::StringLiterals;

// The table is built once, on the first call, and lives to the end of the program, so pointers to
// its rows may be kept. A row's name must match the text passed to `begin` letter for letter. The
// third column is true for the kinds written once for each group; the two numbers after it are
// zero for Word documents, and the second of them is the header row of a sheet.
const std::vector<DocumentKind>& documentKinds() {
    // clang-format off
    static const std::vector<DocumentKind> kinds = {
        // name                   format          group  names heads what
        {u"club"_s,                Format::Word,  false, 0, 0, u"the club card (Клуб, Карточка в Word)"_s},
        {u"order"_s,               Format::Word,  true,  0, 0, u"an order of the group's athletes"_s},
        {u"orders-combined"_s,     Format::Word,  false, 0, 0, u"two orders of one number combined, from the register"_s},
        {u"application"_s,         Format::Word,  true,  0, 0, u"the application for a competition"_s},
        {u"competition-card"_s,    Format::Word,  true,  0, 0, u"the competition card"_s},
        {u"result-card"_s,         Format::Word,  false, 0, 0, u"one participant's result card"_s},
        {u"ferrandol"_s,           Format::Excel, true,  1, 1, u"the participants list for Ferrandol"_s},
        {u"statement-word"_s,      Format::Word,  true,  0, 0, u"the month's statement in Word"_s},
        {u"statement-excel"_s,     Format::Excel, true,  2, payments::ExcelStatement::kHeaderRow, u"the month's statement in Excel"_s},
        {u"register"_s,            Format::Excel, true,  2, payments::RegisterSheet::kHeaderRow, u"the payment register of a period"_s},
        {u"journal"_s,             Format::Excel, true,  2, attendance::JournalSheet::kHeaderRow, u"the attendance journal's month"_s},
        {u"personal-card"_s,       Format::Word,  false, 0, 0, u"the personal card of the diary's athlete"_s},
        {u"personal-card-noted"_s, Format::Word,  false, 0, 0, u"the personal card of the athlete with the longest note"_s},
        {u"main-data"_s,           Format::Excel, false, 2, 1, u"the main-data report with the order columns"_s},
        {u"main-data-24"_s,        Format::Excel, false, 2, 1, u"the main-data report without them"_s},
        {u"orders-report"_s,       Format::Excel, false, 2, 1, u"the orders report, every kind"_s},
        {u"competitions-report"_s, Format::Excel, false, 2, 1, u"the competitions report"_s},
        {u"payments-report"_s,     Format::Excel, false, 2, 1, u"the payments report"_s},
        {u"text-page"_s,           Format::Word,  false, 0, 0, u"a diary text page"_s},
        {u"training-card"_s,       Format::Word,  false, 0, 0, u"a training's card"_s},
        {u"training-export"_s,     Format::Excel, false, 2, 4, u"the trainings in Excel"_s},
        {u"apparatus-card"_s,      Format::Word,  false, 0, 0, u"an apparatus preparation's card"_s},
        {u"apparatus-export"_s,    Format::Excel, false, 2, 4, u"the apparatus preparation in Excel"_s},
        {u"physical-form"_s,       Format::Word,  false, 0, 0, u"the physical form of a year"_s},
        {u"analysis"_s,            Format::Word,  false, 0, 0, u"the competition analysis of a short period"_s},
        {u"analysis-whole"_s,      Format::Word,  false, 0, 0, u"the competition analysis of the whole season"_s},
        {u"element-set"_s,         Format::Word,  false, 0, 0, u"the athlete's element set"_s},
        {u"performed"_s,           Format::Word,  false, 0, 0, u"the elements performed at a training"_s},
        {u"catalogue"_s,           Format::Word,  false, 0, 0, u"the section's element catalogue"_s},
    };
    // clang-format on
    return kinds;
}

// Gives null for an unknown name, which `writeDocuments` uses to refuse it. The pointer leads into
// the static table and stays valid after the call.
const DocumentKind* documentKind(const QString& name) {
    for (const DocumentKind& k : documentKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

namespace {

// The printed form of a date, such as 05.03.2026. An invalid date becomes an empty text, which
// `value` then leaves out of the record.
QString date(const QDate& day) {
    return day.isValid() ? day.toString(u"dd.MM.yyyy"_s) : QString();
}
// The form the data file takes, such as 2026-03-05. It must not be mixed up with `date`: this one
// goes into table rows, the other into documents and records.
QString stored(const QDate& day) {
    return day.isValid() ? day.toString(u"yyyy-MM-dd"_s) : QString();
}
// Counted from 0, while the school counts months from 1, hence the `- 1` at each use: month 3
// reads entry 2, "Март".
const QStringList kMonths = {u"Январь"_s,   u"Февраль"_s, u"Март"_s,   u"Апрель"_s,
                             u"Май"_s,      u"Июнь"_s,    u"Июль"_s,   u"Август"_s,
                             u"Сентябрь"_s, u"Октябрь"_s, u"Ноябрь"_s, u"Декабрь"_s};
// A text of an amount as a number of kopecks.
qint64 kopecks(const QString& amount) {
    // Rounding matters here, as many amounts have no exact binary form: "1.15" times 100 comes out
    // a hair under 115, and cutting it off would lose a kopeck. The decimal sign must be a point;
    // a text that is not a number, the empty one included, counts as 0.
    return qRound64(amount.toDouble() * 100);
}

// Makes the documents for one call of `writeDocuments`. It keeps references to the school and the
// folder, so both must outlive it. It serves one `writeAll`: the records are moved out at the end,
// and a second run would add the athletes to the data file and to `m_list` again.
class Writer {
public:
    // The reports get the club's names and the section through `state`, not as arguments, so these
    // are set before anything is written. `ShowOrders` is set later, in `reports`, just before the
    // run that needs it.
    Writer(const School& school, const printed::Folder& folder, const QStringList& only)
        : s(school), m_folder(folder), m_only(only) {
        state.ClubFullName = s.club.fullName;
        state.ClubName = s.club.name;
        state.SectionNAME = s.section;
    }

    // The records come back in the order in which `begin` made them, so the order of these calls
    // is the order of the result. Methods for unwanted kinds return early and leave no record.
    std::vector<Written> writeAll() {
        club();
        for (size_t g = 0; g < s.groups.size(); ++g)
            order(static_cast<int>(g));
        ordersCombined();
        for (size_t g = 0; g < s.groups.size(); ++g) {
            application(static_cast<int>(g));
            competitionCard(static_cast<int>(g));
        }
        resultCard();
        for (size_t g = 0; g < s.groups.size(); ++g) {
            ferrandol(static_cast<int>(g));
            statements(static_cast<int>(g));
            registerSheet(static_cast<int>(g));
            journal(static_cast<int>(g));
        }
        personalCards();
        reports();
        diaryDocuments();
        elementDocuments();
        // Moving empties the strings held in `m_written`, so no pointer given out by `begin` may
        // be used from here on.
        return {std::make_move_iterator(m_written.begin()), std::make_move_iterator(m_written.end())};
    }

private:
    // --- what each document holds -----------------------------------------------

    bool wanted(const QString& kind) const { return m_only.isEmpty() || m_only.contains(kind); }
    // A new document of `kind` (of group `group`), or none when it is not wanted.
    Written* begin(const QString& kind, int group = -1) {
        // An unwanted kind gives null, and the caller must test for it before it gathers values.
        if (!wanted(kind))
            return nullptr;
        Written w;
        w.kind = documentKind(kind);
        w.group = group;
        // The name of a group's document ends in the size of the group, not its index: a group of
        // 25 athletes gives "journal-25". Two groups of one size would therefore get the same
        // name.
        w.name = group < 0
                     ? kind
                     : kind + u'-' + QString::number(s.groups[static_cast<size_t>(group)].athletes.size());
        m_written.push_back(w);
        return &m_written.back();
    }
    // Notes a short value as printed. Empty ones are skipped, since they leave nothing on the page
    // to look for.
    static void value(Written& w, const QString& v) {
        if (!v.isEmpty())
            w.data << v;
    }
    // An athlete's name goes into two lists: `names` on its own, and `data` along with the other
    // values.
    static void name(Written& w, const QString& n) {
        w.names << n;
        value(w, n);
    }
    // For free text, such as notes and remarks, which may hold links. The links found in it are
    // listed apart, and the text itself goes into both `texts` and `data`.
    static void text(Written& w, const QString& t) {
        if (t.isEmpty())
            return;
        w.texts << t;
        w.links << linksIn(t);
        w.data << t;
    }
    // The document's file, written by `write`; a failure names the document.
    void word(Written& w, const std::function<void(office::WordDocument&)>& write) {
        // The path is set after the folder has made the file, so a record whose writing failed has
        // no path. `write` runs during this call, which is why the callers' lambdas may hold
        // references to their local values.
        guarded(w, [&] { w.path = m_folder.word(w.name, write); });
    }
    void excel(Written& w, const std::function<void(office::Workbook&)>& write) {
        guarded(w, [&] { w.path = m_folder.excel(w.name, write); });
    }
    // Runs `make` and puts the document's name in front of an error's message, as in "order-25:
    // ...", since one run writes many files and the bare message would not tell which one failed.
    static void guarded(const Written& w, const std::function<void()>& make) {
        try {
            make();
        } catch (const std::exception& e) {
            // Whatever type was caught, a `runtime_error` goes on, so callers can tell failures
            // apart by their text, not by type.
            throw std::runtime_error(
                QStringLiteral("%1: %2").arg(w.name, QString::fromUtf8(e.what())).toStdString());
        }
    }

    // The school links its parts by index into its own vectors. These three accessors do the cast
    // and expect an index that is in range.
    const Athlete& athlete(int i) const { return s.athletes[static_cast<size_t>(i)]; }
    const Group& group(int g) const { return s.groups[static_cast<size_t>(g)]; }
    const Event& event(int e) const { return s.events[static_cast<size_t>(e)]; }
    // The athlete's result in the group's competition.
    const Result& groupResult(const Athlete& a) const {
        // Looks for the athlete's result at the event of the group. With no match the first result
        // stands in, so an athlete needs at least one.
        for (const Result& r : a.results)
            if (r.event == group(a.group).event)
                return r;
        return a.results.front();
    }

    // --- the club and the orders ---------------------------------------------------

    void club() {
        Written* w = begin(u"club"_s);
        if (!w)
            return;
        const Club& c = s.club;
        refbooks::ClubDocument::Inputs in;
        // Bytes that are no picture give a null image, not an error.
        in.logo = QImage::fromData(c.logo);
        // The texts go by position, so their order here is part of the call and must follow the
        // one `ClubDocument` expects.
        in.texts = {c.fullName, c.name, c.legalAddress, c.address, c.phone,
                    c.mail,     c.site, c.note,         c.city,    c.director};
        for (const QString& v : {c.legalAddress, c.address, c.phone, c.mail, c.director})
            value(*w, v);
        text(*w, c.site);
        text(*w, c.note);
        word(*w, [&](office::WordDocument& d) { refbooks::ClubDocument::build(d, in); });
    }

    // Made at first use and kept, because it needs the data file: asking for a single order
    // document is enough to have that file created.
    orders::OrderKinds& kinds() {
        if (!m_kinds)
            m_kinds = std::make_unique<orders::OrderKinds>(database());
        return *m_kinds;
    }

    // The order's paragraph as the editor fills its template's words.
    QString paragraph(const orders::OrderKindTemplate& t, const Group& g, const QDate& day) const {
        QString p = t.text;
        // The closing slash belongs to each mark, which is why the shorter "/ГРУППА_ИЗ/" does not
        // bite into "/ГРУППА_ИЗ_ОТЧ/" although it is replaced first. For a group named Б,
        // "/ГРУППА_В/" turns into "группу «Б»". A mark that the template lacks changes nothing.
        p.replace(u"/СЕКЦИЯ_ПО/"_s, s.section)
            .replace(u"/ДАТА/"_s, date(day))
            .replace(u"/ГРУППА_В/"_s, u"группу «"_s + g.name + u'»')
            .replace(u"/ГРУППА_ИЗ/"_s, u"группы «"_s + g.name + u'»')
            .replace(u"/ГРУППА_ИЗ_ОТЧ/"_s, u"группы «"_s + g.name + u'»')
            .replace(u"/ТРЕНЕР_К/"_s, g.coach)
            .replace(u"/ТРЕНЕР_ОТ/"_s, g.coach)
            .replace(u"/РАЗРЯД/"_s, u"спортивный разряд «III вз»"_s);
        return p;
    }

    // Puts together one order for all the athletes of the group and notes their names and grades
    // in `w` on the way. Called twice with the same record, as for the combined orders, it adds to
    // what is there.
    orders::OrderValues orderOf(int kind, const QString& number, const Group& g, Written& w) {
        orders::OrderValues v;
        const auto kindTemplate = kinds().templateOf(kind);
        if (!kindTemplate)
            throw std::runtime_error("no template of order kind " + std::to_string(kind));
        v.kindTemplate = *kindTemplate;
        // A fixed day, not today's, so the document does not change with the day the tests run.
        const QDate day(2026, 12, 28);
        v.header.kind = kind;
        v.header.number = number;
        v.header.date = day;
        v.header.kindName = v.kindTemplate.name;
        v.header.subject = v.kindTemplate.subject;
        // Takes the part before the first asterisk: "a*b" gives "a", and a basis without one is
        // taken whole.
        v.header.basis = v.kindTemplate.basis.section(u'*', 0, 0);
        v.header.signPosition = u"Директор"_s;
        v.header.signName = s.club.director;
        v.header.letterhead = s.club.letterheadOnOrders;
        // The first row carries the order's paragraph, not an athlete, and must stay ahead of the
        // others. Its first column holds "T.1", where the athletes' rows hold their number.
        core::SavedOrderRow title;
        title.text = paragraph(v.kindTemplate, g, day);
        title.column(1) = u"T.1"_s;
        v.rows.push_back(title);
        int n = 0;
        for (int i : g.athletes) {
            const Athlete& a = athlete(i);
            core::SavedOrderRow row;
            row.text = a.name;
            // Numbers run from 1 within this order; they are not the athletes' indexes in the
            // school.
            row.column(1) = QString::number(++n);
            row.column(3) = QString::number(a.birth.year());
            row.column(4) = date(a.birth);
            row.column(7) = a.grade;
            v.rows.push_back(row);
            name(w, a.name);
            value(w, a.grade);
        }
        return v;
    }

    void order(int g) {
        Written* w = begin(u"order"_s, g);
        if (!w)
            return;
        // The values are complete, and the record filled, before `word` starts the document, so
        // the lambda just hands them on.
        orders::OrderDocumentValues values;
        values.clubHeader = s.club.letterhead;
        values.orders.push_back(orderOf(group(g).orderKind, u"125-к"_s, group(g), *w));
        word(*w, [&](office::WordDocument& d) { orders::OrderDocument::build(d, values); });
    }

    void ordersCombined() {
        Written* w = begin(u"orders-combined"_s);
        if (!w)
            return;
        orders::OrderDocumentValues values;
        // What sets this document apart from `order` is its source and its two orders, which share
        // one number. They are of kinds 1 and 4 and take the first and the last group; in a school
        // with one group both list the same athletes, and the names are noted twice.
        values.source = orders::OrderDocumentValues::Source::Register;
        values.clubHeader = s.club.letterhead;
        values.orders.push_back(orderOf(1, u"126-к"_s, group(0), *w));
        values.orders.push_back(orderOf(4, u"126-к"_s, group(static_cast<int>(s.groups.size()) - 1), *w));
        word(*w, [&](office::WordDocument& d) { orders::OrderDocument::build(d, values); });
    }

    // --- competitions --------------------------------------------------------------

    competitions::CardHeadValues head(const Event& e) const {
        // The fields go by position; both dates are turned into printed text here.
        return {s.club.fullName, e.name, s.section, date(e.from), date(e.to), e.city, e.level};
    }
    // Notes the part of the heading that comes from the event. The club's name and the section,
    // which `head` also passes, are not noted.
    void headValues(Written& w, const Event& e) {
        for (const QString& v : {e.name, date(e.from), date(e.to), e.city, e.level})
            value(w, v);
    }

    void application(int g) {
        Written* w = begin(u"application"_s, g);
        if (!w)
            return;
        const Group& gr = group(g);
        const Event& e = event(gr.event);
        competitions::ApplicationValues v;
        v.letterhead = s.club.letterhead;
        v.clubFullName = s.club.fullName;
        v.clubName = s.club.name;
        // The heading takes the event's name in its declined form, not `e.name` as the cards do.
        v.eventName = e.declined;
        v.from = date(e.from);
        v.to = date(e.to);
        // Goes through the types outside and the athletes inside, so the tables come out in the
        // order of `s.types`, and an athlete lands in the table of the type of the result in the
        // group's event. The names are noted after that test, and so stand in the record table by
        // table.
        for (const QString& type : s.types) {
            competitions::ApplicationTable table;
            table.heading = type;
            for (int i : gr.athletes) {
                const Athlete& a = athlete(i);
                if (groupResult(a).type != type)
                    continue;
                // The fields go by position, and the grade is passed twice, for two columns next
                // to each other.
                table.athletes.push_back(
                    {a.name, QString::number(a.birth.year()), a.grade, a.grade, gr.coach});
                name(*w, a.name);
                value(*w, a.grade);
            }
            // One row more than there are athletes: a table of 7 has a count of 8.
            table.rowCount = static_cast<int>(table.athletes.size()) + 1;
            // A type without athletes gets no table, and so does not count in the numbering below.
            if (!table.athletes.empty())
                v.tables.push_back(table);
        }
        // "Все": a table under each type's name, numbered when there are more.
        const int count = static_cast<int>(v.tables.size());
        // This needs a pass of its own, because the heading depends on how many tables there are,
        // and that is known after the last type. If two of three types have athletes, the headings
        // are made as 1 of 2 and 2 of 2.
        for (int t = 0; t < count; ++t) {
            QString& heading = v.tables[static_cast<size_t>(t)].heading;
            heading = competitions::ApplicationPlan::printedHeading(heading, t + 1, count);
        }
        value(*w, gr.coach);
        v.doctor = u"Сидорова Светлана Сергеевна"_s;
        v.representatives[0] = {gr.coach, u"+7 (910) 123-45-67"_s};
        v.director = s.club.director;
        word(*w, [&](office::WordDocument& d) { competitions::ApplicationDocument::write(d, v); });
    }

    void competitionCard(int g) {
        Written* w = begin(u"competition-card"_s, g);
        if (!w)
            return;
        const Group& gr = group(g);
        competitions::CompetitionCardValues card;
        card.head = head(event(gr.event));
        headValues(*w, event(gr.event));
        // The whole group stands in one list here, unlike the application, which splits it by
        // type.
        card.listCount = static_cast<int>(gr.athletes.size());
        for (int i : gr.athletes) {
            const Athlete& a = athlete(i);
            const Result& r = groupResult(a);
            card.participants.push_back({a.name, r.ageGroup, r.type, r.kinds, r.scores, r.ball, r.place});
            name(*w, a.name);
            for (const QString& v : {r.ageGroup, r.type, r.ball, r.place})
                value(*w, v);
            // Kinds and scores are parallel lists of four: entry `k` of one belongs to entry `k`
            // of the other.
            for (size_t k = 0; k < 4; ++k) {
                value(*w, r.kinds[k]);
                value(*w, r.scores[k]);
            }
        }
        word(*w, [&](office::WordDocument& d) { competitions::CompetitionCard::write(d, card); });
    }

    void resultCard() {
        Written* w = begin(u"result-card"_s);
        if (!w)
            return;
        const Athlete& a = athlete(s.diary.athlete);
        // The card shows the first result of the diary's athlete, who must have at least one.
        const Result& r = a.results.front();
        competitions::ResultCardValues card;
        card.head = head(event(r.event));
        headValues(*w, event(r.event));
        card.athlete = a.name;
        card.type = r.type;
        card.group = r.ageGroup;
        card.subgroup = r.subgroup;
        card.grade = a.grade;
        card.ball = r.ball;
        card.place = r.place;
        card.kinds = r.kinds;
        card.scores = r.scores;
        card.notes = r.remarks;
        name(*w, a.name);
        for (size_t k = 0; k < 4; ++k) {
            value(*w, r.kinds[k]);
            value(*w, r.scores[k]);
            // Remarks are free text, so they go through `text`, which also picks out their links;
            // the kinds and scores are plain values.
            text(*w, r.remarks[k]);
        }
        word(*w, [&](office::WordDocument& d) { competitions::ResultCard::write(d, card); });
    }

    void ferrandol(int g) {
        Written* w = begin(u"ferrandol"_s, g);
        if (!w)
            return;
        const Group& gr = group(g);
        competitions::FerrandolValues v;
        v.city = s.club.city;
        v.club = s.club.name;
        value(*w, v.city);
        value(*w, v.club);
        for (int i : gr.athletes) {
            const Athlete& a = athlete(i);
            v.rows.push_back(
                {a.name, QString::number(a.birth.year()), gr.coach, a.grade, groupResult(a).subgroup});
            name(*w, a.name);
            // The coach stands in each row, so the value is noted once per athlete and not once
            // per sheet.
            value(*w, gr.coach);
            value(*w, a.grade);
        }
        excel(*w, [&](office::Workbook& b) { competitions::FerrandolList::write(b, v); });
    }

    // --- payments -----------------------------------------------------------------------

    const Payment& statementPayment(const Athlete& a) const {
        // Looks for the payment of the statement's month. If there is none, the first payment
        // stands in, so an athlete must have at least one.
        for (const Payment& p : a.payments)
            if (p.year == s.statementYear && p.month == s.statementMonth)
                return p;
        return a.payments.front();
    }

    // Builds the month's statement that the Word and the Excel document share, and notes its
    // values in `w`. The row's cells are set by the names of `MonthRow`, so they do not depend on
    // the order of these lines.
    payments::MonthStatement statement(int g, Written& w) {
        const Group& gr = group(g);
        payments::MonthStatement st;
        st.clubFullName = s.club.fullName;
        st.sectionName = s.section;
        st.month = kMonths[s.statementMonth - 1];
        st.year = QString::number(s.statementYear);
        st.group = gr.name;
        st.coach = gr.coach;
        st.base = gr.base;
        for (const QString& v : {gr.name, gr.coach, gr.base})
            value(w, v);
        for (int i : gr.athletes) {
            const Athlete& a = athlete(i);
            const Payment& p = statementPayment(a);
            payments::MonthRow row;
            row[payments::MonthRow::Name] = a.name;
            row[payments::MonthRow::PayDate] = date(p.paidOn);
            row[payments::MonthRow::Paid] = p.paid;
            row[payments::MonthRow::Month] = st.month;
            row[payments::MonthRow::Year] = st.year;
            row[payments::MonthRow::Charged] = p.charged;
            row[payments::MonthRow::Debt] = p.debt;
            row[payments::MonthRow::Group] = gr.name;
            row[payments::MonthRow::Coach] = gr.coach;
            row[payments::MonthRow::Base] = gr.base;
            row[payments::MonthRow::Note] = p.note;
            st.rows.push_back(row);
            name(w, a.name);
            for (const QString& v : {date(p.paidOn), p.paid, p.charged, p.debt})
                value(w, v);
            text(w, p.note);
        }
        return st;
    }

    void statements(int g) {
        // Two separate tests and no early return, so that either statement can be wanted alone.
        // The statement is built anew for the second one, because each document has a record of
        // its own to fill.
        if (Written* w = begin(u"statement-word"_s, g)) {
            const payments::MonthStatement st = statement(g, *w);
            word(*w, [&](office::WordDocument& d) { payments::WordStatement::write(d, st); });
        }
        if (Written* w = begin(u"statement-excel"_s, g)) {
            const payments::MonthStatement st = statement(g, *w);
            excel(*w, [&](office::Workbook& b) { payments::ExcelStatement::write(b.sheet(), st); });
        }
    }

    void registerSheet(int g) {
        Written* w = begin(u"register"_s, g);
        if (!w)
            return;
        const Group& gr = group(g);
        payments::RegisterValues reg;
        reg.section = s.section;
        reg.group = gr.name;
        reg.coach = gr.coach;
        reg.base = gr.base;
        // The first athlete of the group sets the period and the month columns for the whole
        // sheet. Its payments must not be empty and must run from the earliest month to the
        // latest, as the ends are taken from the front and the back.
        const Athlete& first = athlete(gr.athletes.front());
        const Payment& from = first.payments.front();
        const Payment& to = first.payments.back();
        // Each `arg` fills the lowest mark left, so the order of the calls counts: months 9 and 5
        // of 2026 and 2027 give "Период: Сентябрь 2026г. - Май 2027г."
        reg.period = u"Период: %1 %2г. - %3 %4г."_s.arg(kMonths[from.month - 1])
                         .arg(from.year)
                         .arg(kMonths[to.month - 1])
                         .arg(to.year);
        for (const Payment& p : first.payments)
            reg.months << kMonths[p.month - 1] + u' ' + QString::number(p.year);
        for (const QString& v : {gr.name, gr.coach, gr.base})
            value(*w, v);
        for (int i : gr.athletes) {
            const Athlete& a = athlete(i);
            payments::RegisterValues::Athlete row{a.name, {}};
            // One entry for each payment, paid or not. Entries are matched to months by position,
            // so an athlete's payments have to cover the same months as the first one's.
            for (const Payment& p : a.payments) {
                if (p.paid.isEmpty()) {
                    // A month without payment still takes an entry, left empty. Skipping it would
                    // shift the later sums one month to the left.
                    row.paid.emplace_back();
                } else {
                    // The sheet gets kopecks, so "1500.50" is passed as 150050, while the record
                    // keeps the text of the amount.
                    row.paid.emplace_back(kopecks(p.paid));
                    value(*w, p.paid);
                }
            }
            reg.athletes.push_back(row);
            name(*w, a.name);
        }
        excel(*w, [&](office::Workbook& b) { payments::RegisterSheet::write(b.sheet(), reg); });
    }

    // --- the attendance journal -----------------------------------------------------------

    void journal(int g) {
        Written* w = begin(u"journal"_s, g);
        if (!w)
            return;
        const Group& gr = group(g);
        attendance::JournalSheet::Values j;
        j.month = kMonths[s.statementMonth - 1];
        j.year = QString::number(s.statementYear);
        j.section = s.section;
        j.group = gr.name;
        // The sheet has 31 days whatever the statement's month is. `dayVisits` has the same
        // length, as it is counted up by day below; the two numbers and the loop's bound have to
        // change together.
        j.days = 31;
        j.dayVisits.assign(31, 0);
        value(*w, gr.name);
        int k = 0;
        for (int i : gr.athletes) {
            const Athlete& a = athlete(i);
            attendance::JournalSheet::Line line;
            line.name = a.name;
            // Trainings three days a week; every seventh athlete left the
            // group mid-month (grey days); the marks turn with the athlete.
            for (int d = 0; d < 31; ++d) {
                attendance::JournalSheet::Day day;
                // `k` and `d` count from 0, so the fourth athlete, the eleventh and so on are grey
                // from the 21st day to the end.
                day.grey = k % 7 == 3 && d >= 20;
                if (d % 7 == 0 || d % 7 == 2 || d % 7 == 4)
                    day.mark = (k + d) % 9 == 0 ? 1 + (k + d) % 3 : 0;
                // The mark serves as an index into the totals, so a negative one, meaning no mark,
                // has to be kept out first. Grey days are not counted even where a mark was set.
                if (day.mark >= 0 && !day.grey) {
                    ++line.totals[static_cast<size_t>(day.mark)];
                    // A mark of 0 is a visit and adds to the day's count; other marks go into the
                    // athlete's totals alone.
                    if (day.mark == 0)
                        ++j.dayVisits[static_cast<size_t>(d)];
                }
                line.days.push_back(day);
            }
            for (int m = 0; m < 4; ++m)
                j.grandTotals[static_cast<size_t>(m)] += line.totals[static_cast<size_t>(m)];
            j.athletes.push_back(line);
            name(*w, a.name);
            ++k;
        }
        excel(*w, [&](office::Workbook& b) { attendance::JournalSheet::write(b.sheet(), j); });
    }

    // --- the reports ----------------------------------------------------------------------

    reports::CardAthlete card(const Athlete& a, Written& w) const {
        // Turns an athlete into the card's values and notes most of them in `w`. The name and the
        // note are left to `personalCards`, which adds the note as free text so that its links are
        // found.
        const Group& g = group(a.group);
        reports::CardAthlete c;
        c.name = a.name;
        c.photo = a.photo;
        c.birthDate = date(a.birth);
        c.orderSchool = a.orderIn;
        c.group = g.name;
        c.base = g.base;
        c.coach = g.coach;
        c.gradeOrders[4] = a.orderIn;
        c.address = a.address;
        c.phone = a.phone;
        c.mail = a.mail;
        c.parents = a.parents;
        c.birthPlace = a.birthPlace;
        c.birthCertificate = a.birthCertificate;
        c.passport = a.passport;
        c.school = a.school;
        c.previous = a.previous;
        c.since = a.since;
        c.policy = a.policy;
        c.certificateNumber = a.certificate;
        c.certificateUntil = date(a.certificateUntil);
        c.note = a.note;
        for (const QString& v :
             {c.birthDate, c.orderSchool, c.group, c.base, c.coach, c.address, c.phone, c.mail, c.parents,
              c.birthPlace, c.birthCertificate, c.passport, c.school, c.previous, c.since, c.policy})
            value(w, v);
        // The card has one line of competitions per result, in the order the athlete holds them.
        for (const Result& r : a.results) {
            const Event& e = event(r.event);
            c.competitions.push_back({date(e.from), date(e.to), e.name, r.kinds, r.ball, r.place, r.type});
            for (const QString& v : {e.name, r.ball, r.place, r.type})
                value(w, v);
            for (const QString& kind : r.kinds)
                value(w, kind);
        }
        return c;
    }

    void personalCards() {
        // Of notes equally long, the first athlete's wins. The school must have at least one
        // athlete, as the iterator is dereferenced below.
        const auto noted =
            std::max_element(s.athletes.begin(), s.athletes.end(), [](const Athlete& x, const Athlete& y) {
                return x.note.size() < y.note.size();
            });
        // The pairs hold pointers into the school, so no athlete is copied. Both cards are written
        // even if the two turn out to be the same person, each under its own kind.
        for (const auto& [kind, a] : {std::pair{u"personal-card"_s, &athlete(s.diary.athlete)},
                                      std::pair{u"personal-card-noted"_s, &*noted}}) {
            Written* w = begin(kind);
            if (!w)
                continue;
            name(*w, a->name);
            const reports::CardAthlete c = card(*a, *w);
            text(*w, a->note);
            word(*w, [&](office::WordDocument& d) {
                reports::PersonalCard::write(d, {s.club.fullName, s.section}, c);
            });
        }
    }

    // Opens the data file at first use, in a temporary folder that lives as long as the writer.
    // The order templates and the reports both come through here and so share one database.
    const db::Database& database() {
        if (!m_database) {
            // `QTemporaryDir` does not throw when it cannot make its folder, so that is tested
            // here, before a path is built from it.
            if (!m_dataDir.isValid())
                throw std::runtime_error("no temporary folder for the school's data file");
            m_database =
                std::make_unique<db::Database>(core::openDataFile(m_dataDir.filePath(u"Tolvark.mdb"_s)));
        }
        return *m_database;
    }

    // The data file the reports read: every athlete with the card filled,
    // its results, orders and payments.
    void fillDataFile() {
        // Fills the data file for the reports and `m_list` with it, in one transaction: the commit
        // has to come after the last insert and before a report reads. It is meant to run once per
        // writer, since each run inserts the athletes anew.
        const db::Database& db = database();
        db::Transaction filling(db);
        for (const Athlete& a : s.athletes) {
            const Group& g = group(a.group);
            testenv::Fields fields = {{u"GIRL_SECTION"_s, u"1"_s},
                                      {u"GIRL_NAME"_s, a.name},
                                      {u"GIRL_DOB"_s, stored(a.birth)},
                                      {u"GIRL_GROUP"_s, g.name},
                                      {u"GIRL_COACH"_s, g.coach},
                                      {u"GIRL_BASE"_s, g.base},
                                      {u"GIRL_GRADE"_s, a.grade},
                                      {u"GIRL_GDADE_DATE"_s, stored(a.gradeUntil)},
                                      {u"GIRL_ADDRESS"_s, a.address},
                                      {u"GIRL_TEL1"_s, a.phone},
                                      {u"GIRL_MAIL"_s, a.mail},
                                      {u"GIRL_PARNAME"_s, a.parents},
                                      {u"GIRL_MESTO"_s, a.birthPlace},
                                      {u"GIRL_SVID"_s, a.birthCertificate},
                                      {u"GIRL_PASS"_s, a.passport},
                                      {u"GIRL_SCHOOL"_s, a.school},
                                      {u"GIRL_PRED"_s, a.previous},
                                      {u"GIRL_STAZH"_s, a.since},
                                      {u"GIRL_POLIS"_s, a.policy},
                                      {u"GIRL_SPRAVKA_N"_s, a.certificate},
                                      {u"GIRL_SPRAVKA_DATE"_s, stored(a.certificateUntil)},
                                      {u"GIRL_STRAH_N"_s, a.insurance},
                                      {u"GIRL_STRAH_DATE"_s, stored(a.insuranceUntil)},
                                      {u"GIRL_CONTRACT"_s, a.contract},
                                      {u"GIRL_DELO_N"_s, a.caseNumber},
                                      {u"GIRL_NOTE"_s, a.note},
                                      {u"GIRL_IN"_s, a.orderIn},
                                      {u"GIRL_3VZ"_s, a.orderIn},
                                      {u"GIRL_EXIST"_s, 1}};
            // The key is the row's own ID, which is known after the insert, hence the UPDATE that
            // follows. For ID 5 the key is the text "5", and the athlete's results, orders and
            // payments carry it as their parent.
            const std::int64_t id = testenv::insertRow(db, u"GIRLS"_s, fields);
            const QString key = QString::number(id);
            db.exec(u"UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"_s, {key, id});
            // `m_list` is still empty for the first athlete, so the flag is true for that one and
            // false for the rest. It is the same athlete whose name `report` passes on.
            m_list.push_back({key, m_list.empty()});
            for (const Result& r : a.results) {
                const Event& e = event(r.event);
                // Here EVENT_GROUP takes the type of the result, not the athlete's group; the age
                // group and the subgroup have columns of their own.
                testenv::Fields result = {
                    {u"EVENT_PARENT"_s, key},          {u"EVENT_NAME"_s, e.name},
                    {u"EVENT_DATE"_s, stored(e.from)}, {u"EVENT_TO"_s, stored(e.to)},
                    {u"EVENT_CITY"_s, e.city},         {u"EVENT_LEVEL"_s, e.level},
                    {u"EVENT_BALL"_s, r.ball},         {u"EVENT_RES"_s, r.place},
                    {u"EVENT_GROUP"_s, r.type},        {u"EVENT_AGE_GROUP"_s, r.ageGroup},
                    {u"EVENT_SUB_GROUP"_s, r.subgroup}};
                // The columns are numbered from 1 and the arrays from 0: `k` of 0 fills EVENT_V1,
                // EVENT_BALL_V1, EVENT_NOTE_V1 and EVENT_ERR_V1.
                for (size_t k = 0; k < 4; ++k) {
                    const QString n = QString::number(k + 1);
                    result.emplace_back(u"EVENT_V"_s + n, r.kinds[k]);
                    result.emplace_back(u"EVENT_BALL_V"_s + n, r.scores[k]);
                    result.emplace_back(u"EVENT_NOTE_V"_s + n, r.reasons[k]);
                    result.emplace_back(u"EVENT_ERR_V"_s + n, r.errors[k]);
                }
                testenv::insertRow(db, u"EVENTS"_s, result);
            }
            // The name of an order's kind is read from its template, so each kind used in the
            // school must have one.
            for (const Order& o : a.orders)
                testenv::insertRow(db, u"ORDERS"_s,
                                   {{u"ORDER_PARENT"_s, key},
                                    {u"ORDER_TYPE_IND"_s, o.kind},
                                    {u"ORDER_TYPE"_s, kinds().templateOf(o.kind)->name},
                                    {u"ORDER_NUMBER"_s, o.number},
                                    {u"ORDER_DATE"_s, stored(o.date)},
                                    {u"ORDER_GROUP_FROM"_s, o.groupFrom},
                                    {u"ORDER_GROUP_TO"_s, o.groupTo},
                                    {u"ORDER_COACH_FROM"_s, o.coachFrom},
                                    {u"ORDER_COACH_TO"_s, o.coachTo},
                                    {u"ORDER_GRADE"_s, o.grade},
                                    {u"ORDER_FROM_DATE"_s, stored(o.from)}});
            for (const Payment& p : a.payments) {
                // The month is stored twice, as a name and as a number from 0: March gives "Март"
                // and 2. What is charged goes in as a number, not as text.
                testenv::Fields payment = {{u"PAYMENT_PARENT"_s, key},
                                           {u"PAYMENT_YEAR"_s, p.year},
                                           {u"PAYMENT_MONTH"_s, kMonths[p.month - 1]},
                                           {u"PAYMENT_MONTH_IND"_s, p.month - 1},
                                           {u"PAYMENT_TOPAY"_s, p.charged.toDouble()},
                                           {u"PAYMENT_NOTE"_s, p.note},
                                           {u"PAYMENT_GROUP"_s, g.name},
                                           {u"PAYMENT_COACH"_s, g.coach},
                                           {u"PAYMENT_BASE"_s, g.base}};
                // For an unpaid month the sum and the date are left out of the insert, so the row
                // does not claim a payment of 0.
                if (!p.paid.isEmpty()) {
                    payment.emplace_back(u"PAYMENT_SUM"_s, p.paid.toDouble());
                    payment.emplace_back(u"PAYMENT_DATE"_s, stored(p.paidOn));
                }
                testenv::insertRow(db, u"PAYMENTS"_s, payment);
            }
        }
        filling.commit();
    }

    // A report's workbook as the job hands it over, moved into the folder.
    void report(Written& w, const std::function<core::OfficeJob::Result(const reports::ReportInput&)>& run) {
        // Runs one report and brings its workbook into the folder under the record's name. The
        // whole of it is guarded, so a failure in the run or in the copying names the document.
        guarded(w, [&] {
            sys::RecordingShell shell;
            // The shell in use is noted before the recording one takes its place, as `current` is
            // needed to put it back after the run.
            sys::Shell& previous = sys::Shell::current();
            sys::Shell::install(&shell);
            ui::ScriptedPrompt prompt;
            const core::OfficeJob::Result result =
                run(reports::ReportInput{database(), state, m_list, athlete(0).name, 0});
            sys::Shell::install(&previous);
            // A report can fail without throwing, by its outcome or by an empty path. What the
            // prompt was told during the run then goes into the error, as the reason would
            // otherwise be lost.
            if (result.outcome != core::OfficeJob::Outcome::HandedOver || result.path.isEmpty())
                throw std::runtime_error(
                    ("the report was not made: " + prompt.messages().join(u' ')).toStdString());
            w.path = m_folder.file(w.name, "xlsx");
            // `QFile::copy` does not overwrite, so a workbook left from an earlier run has to go
            // first.
            QFile::remove(w.path);
            // The outcome is kept until the job's own file is removed, so that file goes whether
            // or not the copy worked.
            const bool copied = QFile::copy(result.path, w.path);
            QFile::remove(result.path);
            if (!copied)
                throw std::runtime_error("the report could not be copied into the folder");
        });
    }

    void reports() {
        const QStringList kinds = {u"main-data"_s, u"main-data-24"_s, u"orders-report"_s,
                                   u"competitions-report"_s, u"payments-report"_s};
        // Filling the data file takes many inserts, so it is skipped when no report is wanted. A
        // new report needs its name in this list too, or asked for alone it would not be written.
        if (std::none_of(kinds.begin(), kinds.end(), [this](const QString& k) { return wanted(k); }))
            return;
        fillDataFile();
        // The same report is written twice, with the order columns and without. The records are
        // filled alike, since they hold the athletes' data and not the orders.
        for (const bool orders : {true, false}) {
            Written* w = begin(orders ? u"main-data"_s : u"main-data-24"_s);
            if (!w)
                continue;
            for (const Athlete& a : s.athletes) {
                name(*w, a.name);
                const Group& g = group(a.group);
                for (const QString& v : {date(a.birth), g.name, g.coach, g.base, a.address, a.phone, a.mail,
                                         a.parents, a.birthPlace, a.birthCertificate, a.passport, a.school,
                                         a.previous, a.since, a.policy, a.contract, a.caseNumber})
                    value(*w, v);
                text(*w, a.note);
            }
            // The report reads this from `state`, so it has to be set before each run; otherwise
            // the second one would keep the first one's setting.
            state.ShowOrders = orders ? 1 : 0;
            report(*w, [](const reports::ReportInput& in) { return reports::MainDataReport::run(in); });
        }
        if (Written* w = begin(u"orders-report"_s)) {
            for (const Athlete& a : s.athletes) {
                name(*w, a.name);
                // An order uses some of these fields and leaves others empty, depending on its
                // kind; `value` drops the empty ones.
                for (const Order& o : a.orders)
                    for (const QString& v : {o.number, date(o.date), o.groupFrom, o.groupTo, o.coachFrom,
                                             o.coachTo, o.grade, date(o.from)})
                        value(*w, v);
            }
            report(*w, [](const reports::ReportInput& in) { return reports::OrdersReport::run(in); });
        }
        if (Written* w = begin(u"competitions-report"_s)) {
            for (const Athlete& a : s.athletes) {
                name(*w, a.name);
                for (const Result& r : a.results) {
                    const Event& e = event(r.event);
                    for (const QString& v : {e.name, date(e.from), date(e.to), r.ball, r.place, r.type})
                        value(*w, v);
                    for (const QString& kind : r.kinds)
                        value(*w, kind);
                }
            }
            report(*w, [](const reports::ReportInput& in) { return reports::CompetitionsReport::run(in); });
        }
        if (Written* w = begin(u"payments-report"_s)) {
            for (const Athlete& a : s.athletes) {
                name(*w, a.name);
                for (const Payment& p : a.payments) {
                    // The report leaves out a month of nothing charged and nothing paid.
                    if (p.charged.toDouble() == 0 && p.paid.toDouble() == 0)
                        continue;
                    // An unpaid month has no sum and no date, so the charge is all that is noted
                    // for it.
                    for (const QString& v : {p.charged, p.paid, date(p.paidOn)})
                        value(*w, v);
                    text(*w, p.note);
                }
            }
            report(*w, [](const reports::ReportInput& in) { return reports::PaymentsReport::run(in); });
        }
    }

    // --- the diary ---------------------------------------------------------------------------

    QStringList calendarRow(const Result& r) const {
        using C = diary::AnalysisCalendar;
        const Event& e = event(r.event);
        QStringList row;
        // The row is filled to its full width first, because assigning by index does not make a
        // list longer. Columns not set below stay empty.
        for (int i = 0; i < C::ColumnCount; ++i)
            row << QString();
        row[C::Name] = e.name;
        row[C::DateFrom] = date(e.from);
        row[C::DateTo] = date(e.to);
        row[C::City] = e.city;
        row[C::Level] = e.level;
        row[C::AgeGroup] = r.ageGroup;
        row[C::Ball] = r.ball;
        row[C::Place] = r.place;
        row[C::Type] = r.type;
        row[C::SubGroup] = r.subgroup;
        // The calendar counts kinds from 1 and the result's arrays from 0, so kind 1 reads entry 0
        // of each.
        for (int k = 1; k <= C::kKinds; ++k) {
            const size_t i = static_cast<size_t>(k - 1);
            row[C::kindColumn(k)] = r.kinds[i];
            row[C::scoreColumn(k)] = r.scores[i];
            row[C::errorsColumn(k)] = r.errors[i];
            row[C::reasonsColumn(k)] = r.reasons[i];
        }
        return row;
    }

    // `results` holds indexes into the results of the diary's athlete, not events. It must not be
    // empty and must run by date, as the first gives the start of the period and the last its end.
    void analysis(const QString& kind, const std::vector<int>& results) {
        Written* w = begin(kind);
        if (!w)
            return;
        const Athlete& a = athlete(s.diary.athlete);
        diary::AnalysisValues v;
        v.athlete = a.name;
        v.section = s.section;
        v.charts = s.diary.charts;
        v.from = event(a.results[static_cast<size_t>(results.front())].event).from;
        v.to = event(a.results[static_cast<size_t>(results.back())].event).to;
        for (int i : results) {
            const Result& r = a.results[static_cast<size_t>(i)];
            v.calendar.push_back(calendarRow(r));
            const Event& e = event(r.event);
            for (const QString& x :
                 {e.name, date(e.from), date(e.to), e.city, e.level, r.ageGroup, r.ball, r.place})
                value(*w, x);
            for (size_t k = 0; k < 4; ++k) {
                value(*w, r.kinds[k]);
                value(*w, r.scores[k]);
                // Errors and reasons are free text and may hold links; the kinds and scores above
                // are plain values.
                text(*w, r.errors[k]);
                text(*w, r.reasons[k]);
            }
        }
        // The lambda refers to `v` itself, so it draws from the calendar as it stands when called,
        // and must not be called after this method has returned. A copy of `v` would still draw
        // from this one. The other chart needs no capture, as it is handed its row.
        v.periodChart = [&v] {
            return diary::DiaryCharts::periodPicture(diary::AnalysisCharts::period(v.calendar), {});
        };
        v.kindChart = [](const QStringList& row) {
            return diary::DiaryCharts::kindsPicture(diary::AnalysisCharts::kinds(row), {});
        };
        word(*w, [&](office::WordDocument& d) { diary::AnalysisDocument::write(d, v); });
    }

    void diaryDocuments() {
        const Diary& d = s.diary;
        const Athlete& a = athlete(d.athlete);
        if (Written* w = begin(u"text-page"_s)) {
            text(*w, d.page);
            word(*w, [&](office::WordDocument& doc) {
                diary::TextPageDocument::write(doc, {a.name, s.section, d.pageTitle, d.page});
            });
        }
        // Both kinds of entry go through the same steps. The last item is the stem of the
        // document's name: "training" makes "training-card" and "training-export", which must both
        // be in `documentKinds`.
        for (const auto& [table, entries, kind] :
             {std::tuple{&diary::DatedTable::trainings(), &d.trainings, u"training"_s},
              std::tuple{&diary::DatedTable::apparatus(), &d.apparatus, u"apparatus"_s}}) {
            // The card of the entry that writes the most.
            const auto longest =
                std::max_element(entries->begin(), entries->end(), [](const Entry& x, const Entry& y) {
                    // Measures an entry by the length of its texts put together; of equals the
                    // first is taken. There must be at least one entry, as the result is
                    // dereferenced for the card.
                    return x.texts.join(QString()).size() < y.texts.join(QString()).size();
                });
            if (Written* w = begin(kind + u"-card"_s)) {
                value(*w, longest->date);
                for (const QString& t : longest->texts)
                    text(*w, t);
                // `table` is copied into the lambda by name because it is a structured binding,
                // which `[&]` could not capture before C++20.
                word(*w, [&, table = table](office::WordDocument& doc) {
                    diary::EntryCard::write(doc, *table, {a.name, s.section, longest->date, longest->texts});
                });
            }
            if (Written* w = begin(kind + u"-export"_s)) {
                diary::EntrySheetValues sheet{a.name, s.section, {}};
                for (const Entry& e : *entries) {
                    // The date makes the first column, and the texts follow in the entry's own
                    // order.
                    sheet.rows.push_back(QStringList{e.date} + e.texts);
                    value(*w, e.date);
                    for (const QString& t : e.texts)
                        text(*w, t);
                }
                excel(*w, [&, table = table](office::Workbook& b) {
                    diary::EntrySheet::write(b, *table, sheet);
                });
            }
        }
        if (Written* w = begin(u"physical-form"_s)) {
            diary::PhysicalFormValues form;
            form.athlete = a.name;
            form.section = s.section;
            form.year = d.formYear;
            // Both arrays start at zero. An empty height or weight also reads as 0, so a month
            // without a measurement reaches the chart as 0.
            std::array<double, 12> heights{}, weights{};
            for (size_t m = 0; m < 12; ++m) {
                const auto& month = d.form[m];
                form.months[m] = {month[0], month[1], month[2], month[3]};
                heights[m] = month[0].toDouble();
                weights[m] = month[1].toDouble();
                // The first three entries of a month are short values; the fourth is free text and
                // is noted as such below.
                for (int k = 0; k < 3; ++k)
                    value(*w, month[static_cast<size_t>(k)]);
                text(*w, month[3]);
            }
            word(*w, [&](office::WordDocument& doc) {
                // The chart is drawn inside the lambda so that a failure in drawing also carries
                // the document's name.
                form.chart = diary::DiaryCharts::physicalFormPicture(heights, weights, false);
                diary::PhysicalFormDocument::write(doc, form);
            });
        }
        analysis(u"analysis"_s, d.shortAnalysis);
        // The whole season is the same document over all results: three of them give the indexes
        // 0, 1 and 2.
        std::vector<int> all(a.results.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        analysis(u"analysis-whole"_s, all);
    }

    // --- elements ------------------------------------------------------------------------------

    std::vector<elements::ElementWordLayout::Table> elementTables(Written& w) const {
        std::vector<elements::ElementWordLayout::Table> tables;
        for (const ElementTable& t : s.elements) {
            elements::ElementWordLayout::Table table{t.name, {}};
            value(w, t.name);
            for (const Element& e : t.elements) {
                table.elements.push_back({elements::ElementWordLayout::picture(e.symbol), e.name, e.score});
                value(w, e.name);
                value(w, e.score);
            }
            tables.push_back(table);
        }
        return tables;
    }

    void elementDocuments() {
        const Athlete& a = athlete(s.diary.athlete);
        if (Written* w = begin(u"element-set"_s)) {
            const auto tables = elementTables(*w);
            word(*w, [&](office::WordDocument& d) {
                elements::ElementSetDocument::write(d, {a.name, s.section, u"Исполняемые"_s, tables});
            });
        }
        if (Written* w = begin(u"performed"_s)) {
            elements::PerformedDocument::Values v{a.name, s.section, s.diary.performedOn, {}};
            value(*w, v.dateText);
            for (const Performed& p : s.diary.performed) {
                // A performed element is kept as two indexes, its table and its place in that
                // table, so reordering the school's elements would change what was performed.
                const Element& e =
                    s.elements[static_cast<size_t>(p.table)].elements[static_cast<size_t>(p.element)];
                // The fields go by position, and the score comes before the name here, the other
                // way round than in `elementTables`. The symbol opens the row and the larger
                // picture closes it.
                v.rows.push_back({elements::ElementWordLayout::picture(e.symbol), e.score, e.name, p.errors,
                                  p.reasons, p.remedy, elements::ElementWordLayout::picture(e.picture)});
                value(*w, e.score);
                value(*w, e.name);
                for (const QString& t : {p.errors, p.reasons, p.remedy})
                    text(*w, t);
            }
            word(*w, [&](office::WordDocument& d) { elements::PerformedDocument::write(d, v); });
        }
        if (Written* w = begin(u"catalogue"_s)) {
            const auto tables = elementTables(*w);
            word(*w, [&](office::WordDocument& d) {
                elements::CatalogueDocument::write(d, {s.section, tables});
            });
        }
    }

    const School& s;
    const printed::Folder& m_folder;
    // Empty means that all kinds are wanted.
    QStringList m_only;
    MainState state;
    // The order of these members counts, as they are destroyed from the last to the first: the
    // order kinds go before the database they were made from, and the database before the folder
    // its file lies in.
    QTemporaryDir m_dataDir;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<orders::OrderKinds> m_kinds;
    // Filled by `fillDataFile`, one item per athlete, and passed to each report, so it is empty
    // until then.
    std::vector<reports::ListItem> m_list;
    std::deque<Written> m_written; // pointers to its elements stay valid as it grows
};

} // namespace

// Tests the names before anything is written, so a misspelt one ends in an error and not in a run
// that quietly leaves a document out. An empty `only` writes the lot, and a name given twice still
// makes its document once. The writer and its data file are gone when this returns; the records
// stay usable, because their kinds point into the static table.
std::vector<Written> writeDocuments(const School& school, const printed::Folder& folder,
                                    const QStringList& only) {
    for (const QString& kind : only)
        if (!documentKind(kind))
            throw std::invalid_argument(("no document " + kind).toStdString());
    return Writer(school, folder, only).writeAll();
}

} // namespace school
