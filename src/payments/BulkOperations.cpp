/*
 * Applies one change to many month rows and brings their cells into line with it. The public
 * operations differ in the question and in a callback, which stores the new value through
 * PaymentRows, updates the row's cells and returns whether it did so; run supplies the question,
 * the transaction and the new balances. The callbacks work on copies, and the caller's rows are
 * replaced only after the commit.
 */
#include "payments/BulkOperations.h"

#include "payments/AmountText.h"
#include "payments/DebtText.h"
#include "payments/Money.h"
#include "payments/PaymentRows.h"
#include "platform/ui/Prompt.h"

#include <QHash>

#include <optional>

namespace payments {
namespace {

// An empty or unreadable cell counts as 0, that is, as not filled in.
qint64 number(const QString& cell) {
    return AmountText::parse(cell).value_or(0);
}

bool ask(const QString& question) {
    return ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

} // namespace

// True means the question was answered Yes and the transaction committed, even if the callback
// took no row.
bool BulkOperations::run(std::vector<MonthRow>& rows, const QString& question, const Change& change) const {
    if (rows.empty() || !ask(question))
        return false;
    const PaymentRows records(m_db);
    // The pointers in handled go into this vector, so it must not grow or shrink until the
    // balances are written.
    std::vector<MonthRow> changed = rows;
    std::vector<std::pair<MonthRow*, QString>> handled; // with the athlete key of its stored row
    db::Transaction transaction(m_db);
    for (MonthRow& row : changed) {
        // A row whose payment row has gone meanwhile is passed over.
        const std::optional<QString> parent = records.parentOf(row[MonthRow::PayKey]);
        if (parent && change(row))
            handled.emplace_back(&row, *parent);
    }
    // Balances wait for a second pass because an athlete may have several rows, and a balance
    // computed between two writes would miss the later one. The hash spares computing it again for
    // the same athlete.
    QHash<QString, QString> debts; // by athlete key, once all rows are stored
    for (auto& [row, parent] : handled) {
        auto debt = debts.constFind(parent);
        if (debt == debts.cend())
            debt = debts.insert(parent, DebtText::forAthlete(m_db, parent, m_period));
        (*row)[MonthRow::Debt] = *debt;
    }
    transaction.commit();
    rows = std::move(changed);
    return true;
}

bool BulkOperations::MoveAndSavePays(std::vector<MonthRow>& rows) const {
    // Uses the same database as run, so the callback's writes fall inside its transaction.
    const PaymentRows records(m_db);
    return run(rows, QStringLiteral("Перенести начисления в незаполненные оплаты?"), [&](MonthRow& row) {
        if (number(row[MonthRow::Paid]) != 0 || number(row[MonthRow::Charged]) == 0)
            return false;
        records.setPaid(row[MonthRow::PayKey], number(row[MonthRow::Charged]));
        row[MonthRow::Paid] = row[MonthRow::Charged];
        return true;
    });
}

bool BulkOperations::ChangeDates(std::vector<MonthRow>& rows, const QString& pDate) const {
    const PaymentRows records(m_db);
    return run(rows,
               QStringLiteral("Записать дату оплаты ") + pDate + QStringLiteral(" во все строки таблицы?"),
               [&](MonthRow& row) {
                   records.setDate(row[MonthRow::PayKey], pDate);
                   row[MonthRow::PayDate] = pDate;
                   return true;
               });
}

bool BulkOperations::FillToPay(std::vector<MonthRow>& rows, const QString& section, FeeCount* count) const {
    const PaymentRows records(m_db);
    FeeCount counted;
    // Groups without a fee are remembered as well, so a name is queried once. If a name occurs
    // twice in the section, the lowest GROUP_SET_ID counts.
    QHash<QString, std::optional<qint64>> fees; // by group name
    const auto feeOf = [&](const QString& group) {
        auto it = fees.find(group);
        if (it == fees.end()) {
            const auto r = m_db.queryOne(QStringLiteral("SELECT GROUP_SET_PAY FROM GROUP_SET WHERE "
                                                        "GROUP_SET_NAME = ? AND GROUP_SECTION = ? "
                                                        "ORDER BY GROUP_SET_ID LIMIT 1"),
                                         {group, section});
            it = fees.insert(group, r ? Money::fromStored(r->at(0)) : std::nullopt);
        }
        return *it;
    };
    const bool done =
        run(rows, QStringLiteral("Перенести начисления из настроек групп?"), [&](MonthRow& row) {
            if (number(row[MonthRow::Charged]) != 0)
                return false;
            if (row.inactive())
                ++counted.inactive;
            else if (!row[MonthRow::Group].isEmpty())
                if (const auto fee = feeOf(row[MonthRow::Group]))
                    row[MonthRow::Charged] = AmountText::of(*fee);
            // The cell is read back so that one path stores all outcomes: a fee shown as 1500.00
            // is stored as 150000, while an inactive athlete, a missing group or a missing fee
            // stores 0.
            const qint64 charged = number(row[MonthRow::Charged]);
            records.setCharged(row[MonthRow::PayKey], charged);
            if (charged != 0)
                ++counted.charged;
            return true;
        });
    // With no rows or the answer No, the caller's count keeps its old values.
    if (done && count)
        *count = counted;
    return done;
}

QString BulkOperations::passedOver(const FeeCount& count, const QString& payDate) {
    if (count.inactive == 0)
        return {};
    return QStringLiteral("Начислено из справочника групп: %1. Не начислено спортсменам, не действующим на "
                          "дату оплаты %2: %3.")
        .arg(count.charged)
        .arg(payDate)
        .arg(count.inactive);
}

bool BulkOperations::ClearAll(std::vector<MonthRow>& rows, const QString& monthText,
                              const QString& yearText) const {
    const PaymentRows records(m_db);
    // The rows stay in the table with blank amounts, and returning true has their balances
    // computed again.
    return run(rows,
               QStringLiteral("Удалить все начисления и оплаты за ") + monthText + u' ' + yearText +
                   QStringLiteral(" г.?"),
               [&](MonthRow& row) {
                   records.setPaid(row[MonthRow::PayKey], std::nullopt);
                   records.setCharged(row[MonthRow::PayKey], std::nullopt);
                   row[MonthRow::Paid].clear();
                   row[MonthRow::Charged].clear();
                   return true;
               });
}

bool BulkOperations::DelPayment(MonthRow& row) const {
    const PaymentRows records(m_db);
    // run replaces the vector it is given, so the row goes through a one-element copy and is
    // written back only on success. If its payment row has gone, it comes back unchanged with a
    // result of true.
    std::vector<MonthRow> one{row};
    const bool done = run(one,
                          QStringLiteral("Удалить оплату ") + row[MonthRow::Paid] + QStringLiteral(" от ") +
                              row[MonthRow::PayDate] + QStringLiteral(" от ") + row[MonthRow::Name] + u'?',
                          [&](MonthRow& r) {
                              records.setPaid(r[MonthRow::PayKey], std::nullopt);
                              r[MonthRow::Paid].clear();
                              return true;
                          });
    if (done)
        row = one.front();
    return done;
}

} // namespace payments
