#include "athletes/ExpiryMarking.h"

#include "app/DateText.h"

#include <algorithm>

namespace athletes {
namespace {

const QString kNoGrade = QStringLiteral("б/р");

bool limitReached(const std::optional<QDate>& limit, const QDate& date) { return limit && *limit >= date; }

} // namespace

QDate ExpiryMarking::addMonthsClamped(const QDate& today, int n) {
    int year = today.year();
    int month = today.month() + n;
    if (month > 12) {
        ++year;
        month -= 12;
    }
    int limit = 31;
    if (month == 2)
        limit = QDate::isLeapYear(year) ? 29 : 28;
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        limit = 30;
    return QDate(year, month, std::min(today.day(), limit));
}

QStringList ExpiryMarking::horizonItems(const QDate& today) {
    static const char* const texts[kHorizonCount] = {"Сегодня ",  "1 месяц ",   "2 месяца ", "3 месяца ",
                                                      "4 месяца ", "5 месяцев ", "6 месяцев "};
    QStringList items;
    for (int i = 0; i < kHorizonCount; ++i)
        items << QString::fromUtf8(texts[i]) + u'(' + app::DateText::toDisplay(addMonthsClamped(today, i)) + u')';
    return items;
}

bool ExpiryMarking::endsBy(const db::Value& stored, const QDate& horizon) {
    const QDate date = app::DateText::fromStored(stored);
    return date.isValid() && date <= horizon;
}

bool ExpiryMarking::isExpiring(const db::Record& athlete, const QDate& horizon) {
    const auto filled = [&](const char* field) { return !athlete[field].toString().isEmpty(); };
    if (filled("GIRL_SPRAVKA_N") && endsBy(athlete["GIRL_SPRAVKA_DATE"], horizon))
        return true;
    if (filled("GIRL_STRAH_N") && endsBy(athlete["GIRL_STRAH_DATE"], horizon))
        return true;
    const QString grade = athlete["GIRL_GRADE"].toString();
    return !grade.isEmpty() && grade != kNoGrade && endsBy(athlete["GIRL_GDADE_DATE"], horizon);
}

ExpiryMarking::CardMarks ExpiryMarking::cardMarks(const CardInput& in) {
    CardMarks marks;
    if (!in.certificateNumber.isEmpty())
        marks.certificate = limitReached(in.filterCertificate, in.certificateDate) ||
                            limitReached(in.horizon, in.certificateDate);
    if (!in.insuranceNumber.isEmpty())
        marks.insurance =
            limitReached(in.filterInsurance, in.insuranceDate) || limitReached(in.horizon, in.insuranceDate);
    if (in.gradeIndex > 0 && in.gradeIndex < in.gradeCount - 1)
        marks.grade = limitReached(in.filterGrade, in.gradeDate) || limitReached(in.horizon, in.gradeDate);
    return marks;
}

} // namespace athletes
