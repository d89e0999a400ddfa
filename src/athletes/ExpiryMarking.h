#pragma once

#include "platform/db/Record.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace athletes {

// Certificates, insurance and grades that end on or before a horizon day are
// painted red in the athlete list and on the card.
class ExpiryMarking {
public:
    // The horizon itself (today and one to six months on) is core::ExpiryHorizon.

    // A stored end date on or before the horizon day; a missing or unreadable
    // date never ends.
    static bool endsBy(const db::Value& stored, const QDate& horizon);

    // The athlete list's rule for one GIRLS row (fields GIRL_SPRAVKA_N,
    // GIRL_SPRAVKA_DATE, GIRL_STRAH_N, GIRL_STRAH_DATE, GIRL_GRADE,
    // GIRL_GDADE_DATE). An athlete without a grade ("б/р") has no grade to expire.
    static bool isExpiring(const db::Record& athlete, const QDate& horizon);
    // The same rule over the six values, in that order (the list reads them by position).
    static bool isExpiring(const db::Value& certificateNumber, const db::Value& certificateDate,
                           const db::Value& insuranceNumber, const db::Value& insuranceDate,
                           const db::Value& grade, const db::Value& gradeDate, const QDate& horizon);

    // What the card paints red. The filter's dates and the horizon are
    // given only while their condition is on.
    struct CardInput {
        QString certificateNumber;
        QDate certificateDate;
        QString insuranceNumber;
        QDate insuranceDate;
        int gradeIndex = 0; // position in the grade list, "б/р" first
        int gradeCount = 0;
        QDate gradeDate;
        std::optional<QDate> filterCertificate;
        std::optional<QDate> filterInsurance;
        std::optional<QDate> filterGrade;
        std::optional<QDate> horizon;
    };
    struct CardMarks {
        bool certificate = false;
        bool insurance = false;
        bool grade = false;
    };
    static CardMarks cardMarks(const CardInput& in);
};

} // namespace athletes
