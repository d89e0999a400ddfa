/*
 * Turns a first and a last month into the register's columns and its period line. preset()
 * proposes the two months for a date, valid() checks their order, and plan() relies on that check
 * before it lists the months between them. Month indexes count from 0 here, while QDate counts
 * months from 1.
 */
#include "payments/documents/PaymentPeriod.h"

#include "payments/PaymentMonth.h"

namespace payments {
namespace {

constexpr int kSeptember = 8;
constexpr int kMay = 4;
constexpr int kDecember = 11;

QString monthYear(const PlanMonth& m) {
    return PaymentMonth::name(m.monthIndex) + u' ' + QString::number(m.year) + QStringLiteral("г.");
}

} // namespace

QString PlanMonth::label() const {
    return PaymentMonth::name(monthIndex) + u' ' + QString::number(year);
}

std::optional<PaymentPeriod> PaymentPeriod::preset(Kind kind, const QDate& today) {
    const int y = today.year();
    switch (kind) {
    // On 30 June 2025 this gives September 2024 to May 2025, on 1 July 2025 September 2025 to May
    // 2026.
    case Kind::SchoolYear:
        // Until June the school year began last September; from July on the next one is meant.
        if (today.month() <= 6)
            return PaymentPeriod{{kSeptember, y - 1}, {kMay, y}};
        return PaymentPeriod{{kSeptember, y}, {kMay, y + 1}};
    case Kind::CalendarYear:
        return PaymentPeriod{{0, y}, {kDecember, y}};
    case Kind::Free:
        break;
    }
    return std::nullopt;
}

// The month indexes matter only within one year: September 2024 to May 2025 is valid although 4 is
// less than 8.
bool PaymentPeriod::valid() const {
    const int years = last.year - first.year;
    return years > 0 || (years == 0 && last.monthIndex >= first.monthIndex);
}

std::vector<PlanMonth> PaymentPeriod::plan() const {
    std::vector<PlanMonth> out;
    // Checked before the reserve below, where a negative count would turn into a huge size.
    if (!valid())
        return out;
    // September 2024 to May 2025: 12 + 4 - 8 + 1 = 9 months.
    out.reserve(static_cast<size_t>((last.year - first.year) * 12 + last.monthIndex - first.monthIndex + 1));
    for (int y = first.year; y <= last.year; ++y) {
        const int from = y == first.year ? first.monthIndex : 0;
        const int to = y == last.year ? last.monthIndex : kDecember;
        for (int m = from; m <= to; ++m)
            out.push_back({m, y});
    }
    return out;
}

QString PaymentPeriod::line() const {
    if (first == last)
        return QStringLiteral("Период: ") + monthYear(first);
    return QStringLiteral("Период: ") + monthYear(first) + QStringLiteral(" - ") + monthYear(last);
}

} // namespace payments
