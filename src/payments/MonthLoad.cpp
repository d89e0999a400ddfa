/*
 * Builds the month table in one pass over the section's athletes. The month's payments, the
 * balances and the activity periods are first read into hashes by athlete key, so the loop needs
 * no query of its own to look them up. Each athlete with a key then takes the stored payment or
 * gets a new one, and only after that do the filters and the activity check decide whether the row
 * is listed. The new payments are committed together after the loop.
 */
#include "payments/MonthLoad.h"

#include "payments/ActivityPeriods.h"
#include "payments/AmountText.h"
#include "payments/DebtText.h"
#include "payments/Money.h"
#include "payments/PaymentMonth.h"
#include "payments/PaymentRows.h"

#include <QHash>

#include <utility>

namespace payments {
namespace {

// The athletes of the section, as a subquery whose parameter is the section.
const QString kSectionKeys = QStringLiteral("(SELECT GIRL_KEY FROM GIRLS WHERE GIRL_SECTION = ?)");

// One stored payment of the month, kept under its athlete's key; `key` is the payment's own. The
// fields are filled by position from the query's columns 1 to 8, so the order here and in the
// SELECT must change together.
struct StoredRow {
    QString key;
    db::Value date;
    db::Value paid;
    db::Value charged;
    db::Value note;
    db::Value group;
    db::Value coach;
    db::Value base;
};

} // namespace

std::vector<MonthRow> MonthLoad::LoadPayments(const db::Database& database, const Query& q) {
    const PaymentRows records(database);
    // This has to run before the month is read: a payment it removes would otherwise stay in
    // monthRows and be listed with a key that no longer exists.
    records.ClearBase();

    const QString monthName = PaymentMonth::name(q.monthIndex);
    const QString yearText = QString::number(q.year);
    const int period = PaymentMonth::period(q.year, q.monthIndex);
    // A date not in this format gives an invalid QDate, and the activity checks below then get
    // that.
    const QDate payDay = QDate::fromString(q.payDate, QStringLiteral("dd.MM.yyyy"));

    // The month's rows of the section's athletes: the first stored of each.
    QHash<QString, StoredRow> monthRows;
    for (const db::Record& r : database.query(
             QStringLiteral("SELECT PAYMENT_PARENT, PAYMENT_KEY, PAYMENT_DATE, PAYMENT_SUM, PAYMENT_TOPAY, "
                            "PAYMENT_NOTE, PAYMENT_GROUP, PAYMENT_COACH, PAYMENT_BASE FROM PAYMENTS "
                            "WHERE PAYMENT_MONTH = ? AND PAYMENT_YEAR = ? AND PAYMENT_PARENT IN ") +
                 kSectionKeys + QStringLiteral(" ORDER BY PAYMENT_ID"),
             {monthName, q.year, q.section})) {
        const QString parent = r.at(0).toString();
        // Rows come in the order of PAYMENT_ID, so the lowest id wins: with ids 10 and 15 for one
        // athlete, row 10 is listed, while the amounts of both still count in the balance.
        if (!monthRows.contains(parent))
            monthRows.insert(
                parent, {r.at(1).toString(), r.at(2), r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), r.at(8)});
    }

    // Every athlete's sums up to the month, of whatever section the rows are.
    QHash<QString, std::pair<qint64, qint64>> sums;
    // The parameters follow the order of the question marks: the section inside the subquery, then
    // the period. For March 2024, if its index is 3, the limit is 202403, so December 2023
    // (202312) is counted and April 2024 is not.
    for (const db::Record& r : database.query(
             QStringLiteral("SELECT PAYMENT_PARENT, SUM(%1), SUM(%2) FROM PAYMENTS WHERE PAYMENT_PARENT IN ")
                     .arg(Money::sqlKopecks("PAYMENT_TOPAY"), Money::sqlKopecks("PAYMENT_SUM")) +
                 kSectionKeys +
                 QStringLiteral(" AND IFNULL(PAYMENT_YEAR, 0) * 100 + IFNULL(PAYMENT_MONTH_IND, 0) <= ? "
                                "GROUP BY PAYMENT_PARENT"),
             {q.section, period}))
        sums.insert(r.at(0).toString(), {r.at(1).toInt(), r.at(2).toInt()});

    const QHash<QString, ActivityPeriods> activity = ActivityPeriods::loadSection(database, q.section);

    const auto athletes = database.query(
        QStringLiteral("SELECT GIRL_KEY, GIRL_NAME, GIRL_GROUP, GIRL_COACH, GIRL_BASE FROM GIRLS "
                       "WHERE GIRL_SECTION = ? ORDER BY GIRL_NAME COLLATE RU, ID"),
        {q.section});

    std::vector<MonthRow> rows;
    rows.reserve(athletes.size());
    // One transaction spans the loop, so the missing payments are stored together instead of one
    // commit for each athlete.
    db::Transaction transaction(database);
    for (const db::Record& a : athletes) {
        const QString key = a.at(0).toString();
        // A row without key could never be told from another athlete's.
        if (key.isEmpty())
            continue;
        MonthRow row;
        row[MonthRow::Name] = a.at(1).toString();
        row[MonthRow::Month] = monthName;
        row[MonthRow::Year] = yearText;
        row[MonthRow::GirlKey] = key;
        const auto found = monthRows.constFind(key);
        if (found == monthRows.cend()) {
            // The new payment copies the group, coach and base the athlete has now. It is given no
            // amounts or note, so those cells stay empty and the sums read earlier need no update.
            PaymentRows::NewRow fresh;
            fresh.girlKey = key;
            fresh.girlName = a.at(1).toString();
            fresh.section = q.section;
            fresh.monthIndex = q.monthIndex;
            fresh.year = q.year;
            fresh.date = q.payDate;
            fresh.group = a.at(2);
            fresh.coach = a.at(3);
            fresh.base = a.at(4);
            row[MonthRow::PayKey] = records.create(fresh);
            row[MonthRow::PayDate] = q.payDate;
            row[MonthRow::Group] = a.at(2).toString();
            row[MonthRow::Coach] = a.at(3).toString();
            row[MonthRow::Base] = a.at(4).toString();
            row.created = true;
        } else {
            const StoredRow& s = *found;
            row[MonthRow::PayKey] = s.key;
            row[MonthRow::PayDate] = s.date.toString();
            row[MonthRow::Paid] = AmountText::of(Money::fromStored(s.paid));
            row[MonthRow::Charged] = AmountText::of(Money::fromStored(s.charged));
            row[MonthRow::Note] = s.note.toString();
            // Group, coach and base are those saved with the payment, not the athlete's present
            // ones, and the filters below go by them: a payment saved under group A is left out by
            // a filter on B even if the athlete is in B now.
            row[MonthRow::Group] = s.group.toString();
            row[MonthRow::Coach] = s.coach.toString();
            row[MonthRow::Base] = s.base.toString();
        }
        // An athlete without payments up to the month is not in the hash; the default pair is 0
        // and 0, and the balance reads "-".
        const auto sum = sums.value(key);
        row[MonthRow::Debt] = DebtText::of(sum.first, sum.second);

        // Rows that the filters leave out still got their month's row above.
        if ((q.group && *q.group != row[MonthRow::Group]) || (q.coach && *q.coach != row[MonthRow::Coach]) ||
            (q.base && *q.base != row[MonthRow::Base]))
            continue;

        const ActivityPeriods periods = activity.value(key);
        row[MonthRow::Enrolled] = periods.enrolledText(payDay);
        row[MonthRow::Expelled] = periods.expelledText(payDay);
        // The mark is set even when inactive athletes are listed, because the list view colours
        // their names by it.
        if (!periods.activeOn(payDay)) {
            row[MonthRow::Exist] = QStringLiteral("NO");
            if (q.onlyActive)
                continue;
        }
        rows.push_back(std::move(row));
    }
    // Reached for filtered-out athletes too, so their new payments are kept although their rows
    // are not returned.
    transaction.commit();
    return rows;
}

} // namespace payments
