#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace bench {

// One athlete's diary over a school year: a training and an apparatus-
// preparation entry on most days from September to May, every text field
// written (a few lines each), the five text pages, the physical form of two
// years and a competition a month in the season.
struct GeneratedDiary {
    qint64 athleteId = 0;
    QString girlKey;
    int trainings = 0;
    int apparatus = 0;
    int competitions = 0;
};

GeneratedDiary generateDiary(const db::Database& database, int seasonYear);

} // namespace bench
