/*
 * Builds the athletes' rows of the register by joining two queries in memory. The first picks the
 * athletes by section and by the filters that are set, the second reads the payments of the whole
 * section for the years the plan touches. Payments go into a table by athlete key and plan column,
 * and each athlete then copies its own line out of it. The columns are computed from the plan's
 * first month alone, so the plan must be a run of consecutive months, earliest first.
 */
#include "payments/documents/RegisterLoader.h"

#include "payments/Money.h"
#include "payments/PaymentMonth.h"

#include <QHash>

namespace payments {
namespace {

// A row without an amount still sets found, so a later duplicate of the month cannot take its
// place.
struct Found {
    bool found = false;
    std::optional<qint64> paid;
};

} // namespace

std::vector<RegisterValues::Athlete> RegisterLoader::athletes(const db::Database& database,
                                                              const Selection& selection,
                                                              const std::vector<PlanMonth>& plan) {
    std::vector<RegisterValues::Athlete> out;
    if (plan.empty())
        return out;

    // The athletes: the fixed conditions, each filter only when it is set.
    QString sql = QStringLiteral("SELECT GIRL_NAME, GIRL_KEY FROM GIRLS WHERE GIRL_SECTION = ?");
    std::vector<db::Value> params{selection.section};
    // Condition and value are added together, which keeps the placeholders and the parameters in
    // the same order.
    const auto filter = [&](const std::optional<QString>& value, const char* condition) {
        if (!value)
            return;
        sql += QLatin1String(condition);
        params.emplace_back(*value);
    };
    filter(selection.group, " AND GIRL_GROUP = ?");
    filter(selection.coach, " AND GIRL_COACH = ?");
    filter(selection.base, " AND GIRL_BASE = ?");
    if (selection.onlyActive)
        sql += QStringLiteral(" AND IFNULL(GIRL_EXIST, 0) <> 0");
    sql += QStringLiteral(" ORDER BY GIRL_NAME COLLATE RU, ID");
    const auto girls = database.query(sql, params);
    if (girls.empty())
        return out;

    // Every row of the section's athletes in the years of the period; the
    // first stored row of an athlete and month counts, with or without an
    // amount.
    const PlanMonth& first = plan.front();
    const int columns = static_cast<int>(plan.size());
    QHash<QString, std::vector<Found>> byKey;
    for (const db::Record& r : database.query(
             QStringLiteral("SELECT PAYMENT_PARENT, PAYMENT_MONTH, PAYMENT_YEAR, PAYMENT_SUM FROM PAYMENTS "
                            "WHERE PAYMENT_PARENT IN (SELECT GIRL_KEY FROM GIRLS WHERE GIRL_SECTION = ?) "
                            "AND PAYMENT_YEAR BETWEEN ? AND ? ORDER BY PAYMENT_ID"),
             {selection.section, first.year, plan.back().year})) {
        const int month = PaymentMonth::indexOf(r.at(1).toString());
        if (month < 0 || r.at(2).isNull())
            continue;
        // With a plan from September 2023 (month index 8), March 2024 gives 12 + 2 - 8 = 6, the
        // seventh column, and May 2023 gives 4 - 8 = -4 and is skipped.
        const int column = static_cast<int>(r.at(2).toInt() - first.year) * 12 + month - first.monthIndex;
        if (column < 0 || column >= columns)
            continue;
        std::vector<Found>& months = byKey[r.at(0).toString()];
        if (months.empty())
            months.resize(plan.size());
        Found& cell = months[static_cast<size_t>(column)];
        if (cell.found)
            continue;
        cell.found = true;
        cell.paid = Money::fromStored(r.at(3));
    }

    out.reserve(girls.size());
    for (const db::Record& g : girls) {
        RegisterValues::Athlete athlete;
        athlete.name = g.at(0).toString();
        athlete.paid.resize(plan.size());
        // An athlete without a key or without payments is still listed, with every month empty.
        if (!g.at(1).isNull()) {
            const auto months = byKey.constFind(g.at(1).toString());
            if (months != byKey.cend())
                for (size_t c = 0; c < plan.size(); ++c)
                    athlete.paid[c] = (*months)[c].paid;
        }
        out.push_back(std::move(athlete));
    }
    return out;
}

} // namespace payments
