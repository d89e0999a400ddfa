#pragma once

#include "competitions/documents/CardHead.h"
#include "core/OfficeJob.h"

#include <QString>

#include <array>

namespace competitions {

// What the result card shows: the boxes of the result window as they stand,
// saved or not, with the club and the section of the main window.
struct ResultCardValues {
    CardHeadValues head;
    QString athlete;
    QString type;
    QString group;
    QString subgroup;
    QString grade;
    QString ball;
    QString place;
    std::array<QString, 4> kinds;
    std::array<QString, 4> scores;
    std::array<QString, 4> notes;
};

// One participant's result in Word: the card head, the athlete, the result
// lines and the table of the four kinds with their scores and remarks.
class ResultCard {
public:
    static void write(office::WordDocument& document, const ResultCardValues& card);
    // The job: no wait box; the card handed over.
    static core::OfficeJob::Result run(const ResultCardValues& card);
};

} // namespace competitions
