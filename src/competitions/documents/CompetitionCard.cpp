/*
 * Prints a competition's participants with their results, one row for each list entry that has a
 * stored participation. load reads the competition and all its participations at once, groups them
 * by athlete, and picks one result for each entry; write then lays the values out in Word after
 * the shared head. The list governs the order and the names, while the database supplies the
 * groups, kinds, scores and places. run keeps the database work in one transaction that ends
 * before the document is written.
 */
#include "competitions/documents/CompetitionCard.h"

#include "competitions/documents/StoredText.h"
#include "core/MainState.h"
#include "platform/office/WordDocument.h"

#include <QHash>

#include <algorithm>

namespace competitions {
namespace {

// One participation of the competition, as the card prints it.
struct Result {
    // Tells an athlete's participations apart when an entry names its own; it is not printed.
    QString key;
    // Serves only to order an athlete's participations; an unreadable date stays invalid.
    QDate date;
    CardParticipant values;
};

} // namespace

const QStringList& CompetitionCard::headers() {
    static const QStringList h = {QStringLiteral("№"),      QStringLiteral("Спортсмен"),
                                  QStringLiteral("Группа"), QStringLiteral("Тип"),
                                  QStringLiteral("Вид 1"),  QStringLiteral("Вид 2"),
                                  QStringLiteral("Вид 3"),  QStringLiteral("Вид 4"),
                                  QStringLiteral("Баллы"),  QStringLiteral("Место")};
    return h;
}

// The score goes under the kind in the same cell: kind "A" with score "9.5" gives "A", a carriage
// return and "(9.5)".
QString CompetitionCard::kindCell(const QString& kind, const QString& score) {
    // A score without its kind means nothing on paper.
    if (kind.isEmpty())
        return {};
    if (score.isEmpty())
        return kind;
    return kind + QStringLiteral("\r(") + score + u')';
}

CompetitionCardValues CompetitionCard::load(const db::Database& database, const QString& clubFullName,
                                            const QString& sectionName, const QString& eventKey,
                                            const std::vector<ParticipantRow>& list,
                                            const std::function<void(int)>& progress) {
    CompetitionCardValues card;
    const auto h = database.queryOne(
        QStringLiteral(
            "SELECT EVENTS_H_NAME, EVENTS_H_DATE_FROM, EVENTS_H_DATE_TO, EVENTS_H_CITY, "
            "EVENTS_H_LEVEL FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ? ORDER BY EVENTS_H_ID LIMIT 1"),
        {eventKey});
    if (!h)
        throw core::JobError(3021, StoredText::missingCompetition());
    card.head = {clubFullName,
                 h->at(0).toString(),
                 sectionName,
                 StoredText::date(h->at(1)),
                 StoredText::date(h->at(2)),
                 h->at(3).toString(),
                 h->at(4).toString()};
    // The size of the list, not the number of results found, sizes the table. Each entry adds at
    // most one participant, so the rows can never run out; entries without a result leave empty
    // rows at the end.
    card.listCount = static_cast<int>(list.size());

    // Every participation of the competition in one reading, by athlete,
    // each athlete's earliest first (stored order between equal dates).
    QHash<QString, std::vector<Result>> byAthlete;
    // The column order is bound to the offsets below: kinds at 5 to 8, their scores at 9 to 12,
    // the total and the place at 13 and 14. Rows without a parent belong to no athlete and are
    // left out.
    db::Statement st = database.prepare(QStringLiteral(
        "SELECT EVENT_KEY, EVENT_PARENT, EVENT_DATE, EVENT_AGE_GROUP, EVENT_GROUP, EVENT_V1, EVENT_V2, "
        "EVENT_V3, EVENT_V4, EVENT_BALL_V1, EVENT_BALL_V2, EVENT_BALL_V3, EVENT_BALL_V4, EVENT_BALL, "
        "EVENT_RES "
        "FROM EVENTS WHERE EVENT_HEADER = ? AND EVENT_PARENT IS NOT NULL ORDER BY EVENT_ID"));
    st.bind(1, eventKey);
    while (st.step()) {
        Result r;
        r.key = st.column(0).toString();
        r.date = StoredText::dateValue(st.column(2));
        CardParticipant& p = r.values;
        p.group = st.column(3).toString();
        p.type = st.column(4).toString();
        for (int k = 0; k < 4; ++k) {
            p.kinds[static_cast<size_t>(k)] = st.column(5 + k).toString();
            p.scores[static_cast<size_t>(k)] = st.column(9 + k).toString();
        }
        p.ball = st.column(13).toString();
        p.place = st.column(14).toString();
        // The first participation of an athlete creates the group, so a group that exists is never
        // empty. Moving r is fine because each pass builds a new one.
        byAthlete[st.column(1).toString()].push_back(std::move(r));
    }
    // The rows arrive by EVENT_ID, and a stable sort keeps that order between equal dates and
    // between rows without a date. An ordinary sort could change which one comes first, and the
    // first is the fallback for the entries below.
    for (auto& rows : byAthlete)
        std::stable_sort(rows.begin(), rows.end(), [](const Result& a, const Result& b) {
            // A participation without a readable date sorts first.
            return a.date.isValid() != b.date.isValid() ? !a.date.isValid() : a.date < b.date;
        });

    int position = 0;
    for (const ParticipantRow& entry : list) {
        ++position;
        // A lookup that does not insert: an athlete without participations yields no row on the
        // card, and the following entries move up.
        const auto found = byAthlete.constFind(entry.girlKey);
        if (found != byAthlete.constEnd() && !found->empty()) {
            // An athlete entered twice has a result for each entry.
            const auto own = std::find_if(found->begin(), found->end(), [&entry](const Result& r) {
                // Without the check an entry with no key of its own would match a participation
                // whose key is empty too.
                return !entry.key.isEmpty() && r.key == entry.key;
            });
            // With three participations, an entry holding the key of the second gets the second;
            // an entry whose key matches none gets the first in date order. The values are copied,
            // not moved, since another entry of the same athlete may need the same rows.
            CardParticipant p = own != found->end() ? own->values : found->front().values;
            p.name = entry.name;
            card.participants.push_back(std::move(p));
        }
        // Called for entries without a result as well, so the progress reaches its maximum.
        if (progress)
            progress(position);
    }
    return card;
}

void CompetitionCard::write(office::WordDocument& document, const CompetitionCardValues& card) {
    CardHead::write(document, card.head);
    document.typeText(QStringLiteral("Список участников:"));
    office::CharFormat& font = document.font();
    font.setSize(10);
    font.bold = false;

    // One row more than the list, for the header; the ten columns must agree with headers() and
    // with the cells filled below.
    office::WordTable& t = document.addTable(card.listCount + 1, 10);
    t.setKeepWithHeading(true);
    const int last = t.rowCount();
    t.setBorders(true);
    t.row(1).height = 20;
    // Columns 5 to 8 keep the width the new table gave them.
    const std::pair<int, double> widths[] = {{1, 25}, {2, 120}, {3, 60}, {4, 40}, {9, 40}, {10, 40}};
    for (const auto& [column, width] : widths)
        t.setColumnWidth(column, width);
    t.range(1, 1, 1, 10).setShading(office::wordColor(kHeaderShade)).setAlignment(office::Align::Center);
    // An empty list leaves only the header, and then there is no range from row 2 to centre.
    if (last > 1)
        t.range(2, 3, last, 10).setAlignment(office::Align::Center);
    t.range(1, 1, last, 10).setVerticalAlignment(office::VerticalAlign::Center);
    for (int c = 1; c <= 10; ++c)
        t.cell(1, c).setText(headers()[c - 1]);
    t.row(1).allowBreakAcrossPages = false;
    t.row(1).heading = true;

    // The number printed is row - 1, counted over the rows filled. If the second of three entries
    // has no result, the third is printed as number 2, not 3.
    int row = 2;
    for (const CardParticipant& p : card.participants) {
        t.cell(row, 1).setText(QString::number(row - 1));
        t.cell(row, 2).setText(p.name);
        t.cell(row, 3).setText(p.group);
        t.cell(row, 4).setText(p.type);
        for (int k = 0; k < 4; ++k)
            t.cell(row, 5 + k)
                .setText(kindCell(p.kinds[static_cast<size_t>(k)], p.scores[static_cast<size_t>(k)]));
        t.cell(row, 9).setText(p.ball);
        t.cell(row, 10).setText(p.place);
        ++row;
    }
}

core::OfficeJob::Result CompetitionCard::run(const Context& context, const QString& eventKey,
                                             const std::vector<ParticipantRow>& list) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Карточка соревнования");
    // The same settings as for the application, with the name of this document.
    spec.retrySteps = false;
    return core::OfficeJob(std::move(spec))
        .runWord([&](office::WordDocument& document, core::OfficeJob& job) {
            job.setProgressMax(static_cast<double>(list.size()));
            job.setProgressValue(0);
            // The competition and its participations are read in one transaction, so the head and
            // the results belong to the same state of the data. The commit is reached only when
            // load succeeds: a missing competition throws first, and nothing is written to the
            // document.
            db::Transaction reading(context.database);
            const CompetitionCardValues card =
                load(context.database, context.state.ClubFullName, context.state.SectionNAME, eventKey, list,
                     [&job](int position) { job.setProgressValue(position); });
            reading.commit();
            write(document, card);
        });
}

} // namespace competitions
