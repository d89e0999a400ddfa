/*
 * Decides which end dates are due, for a stored athlete row and for the values on the card. In
 * both, a certificate or insurance date counts only when its number is filled in, and a date equal
 * to the limit is already due.
 */
#include "athletes/ExpiryMarking.h"

#include "core/DateText.h"

namespace athletes {
namespace {

const QString kNoGrade = QStringLiteral("б/р");

// A limit that is not set never marks anything.
bool limitReached(const std::optional<QDate>& limit, const QDate& date) {
    return limit && *limit >= date;
}

} // namespace

// With a horizon of 30.06, a date of 30.06 is due and 01.07 is not.
bool ExpiryMarking::endsBy(const db::Value& stored, const QDate& horizon) {
    const QDate date = core::DateText::fromStored(stored);
    return date.isValid() && date <= horizon;
}

bool ExpiryMarking::isExpiring(const db::Record& athlete, const QDate& horizon) {
    return isExpiring(athlete["GIRL_SPRAVKA_N"], athlete["GIRL_SPRAVKA_DATE"], athlete["GIRL_STRAH_N"],
                      athlete["GIRL_STRAH_DATE"], athlete["GIRL_GRADE"], athlete["GIRL_GDADE_DATE"], horizon);
}

// One due item is enough, so the checks stop at the first. The grade needs a value other than
// "б/р" before its date is looked at.
bool ExpiryMarking::isExpiring(const db::Value& certificateNumber, const db::Value& certificateDate,
                               const db::Value& insuranceNumber, const db::Value& insuranceDate,
                               const db::Value& grade, const db::Value& gradeDate, const QDate& horizon) {
    if (!certificateNumber.toString().isEmpty() && endsBy(certificateDate, horizon))
        return true;
    if (!insuranceNumber.toString().isEmpty() && endsBy(insuranceDate, horizon))
        return true;
    const QString g = grade.toString();
    return !g.isEmpty() && g != kNoGrade && endsBy(gradeDate, horizon);
}

ExpiryMarking::CardMarks ExpiryMarking::cardMarks(const CardInput& in) {
    CardMarks marks;
    if (!in.certificateNumber.isEmpty())
        marks.certificate = limitReached(in.filterCertificate, in.certificateDate) ||
                            limitReached(in.horizon, in.certificateDate);
    if (!in.insuranceNumber.isEmpty())
        marks.insurance =
            limitReached(in.filterInsurance, in.insuranceDate) || limitReached(in.horizon, in.insuranceDate);
    // The first and last entries of the grade list are never marked: with 9 entries, only indexes
    // 1 to 7 can be. Either the filter's date or the horizon is enough.
    if (in.gradeIndex > 0 && in.gradeIndex < in.gradeCount - 1)
        marks.grade = limitReached(in.filterGrade, in.gradeDate) || limitReached(in.horizon, in.gradeDate);
    return marks;
}

} // namespace athletes
