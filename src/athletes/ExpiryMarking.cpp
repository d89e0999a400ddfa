#include "athletes/ExpiryMarking.h"

#include "app/DateText.h"


namespace athletes {
namespace {

const QString kNoGrade = QStringLiteral("б/р");

bool limitReached(const std::optional<QDate>& limit, const QDate& date) { return limit && *limit >= date; }

} // namespace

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
