#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace payments {

// A month column of the register: the month (0 January to 11 December) and
// its year.
struct PlanMonth {
    int monthIndex = 0;
    int year = 0;
    // "Сентябрь 2024".
    QString label() const;
    bool operator==(const PlanMonth&) const = default;
};

// The period of the payment register: a run of whole months from the first
// to the last, both included.
class PaymentPeriod {
public:
    enum class Kind { SchoolYear = 0, CalendarYear = 1, Free = 2 };

    PlanMonth first;
    PlanMonth last;

    // The period a kind stands for on `today`: the school year September to
    // May (the one under way, or from July on the next one), the calendar
    // year January to December. The free period has none: it keeps what the
    // lists show.
    static std::optional<PaymentPeriod> preset(Kind kind, const QDate& today);

    // The last month is not before the first; one month is a period.
    bool valid() const;
    static QString refusal() { return QStringLiteral("Проверьте установленный период!"); }

    // The month columns in order, across year ends; empty when not valid.
    std::vector<PlanMonth> plan() const;
    // "Период: Май 2025г." or "Период: Сентябрь 2024г. - Май 2025г.".
    QString line() const;
};

} // namespace payments
