#pragma once

#include <QString>

#include <cstdint>

namespace bench {

// The size and shape of a generated data file. The defaults give a large
// sports school: 10,000 athletes in 5 sections with a year of payments,
// orders, attendance and diary rows.
struct GeneratorOptions {
    int athletes = 10000;
    int sections = 5;
    int year = 2024; // payments, attendance and diaries cover this calendar year
    int groupsPerSection = 8;
    int coachesPerSection = 6;
    int competitionsPerSection = 10;
    int participantsPerCompetition = 40;
    int visitsPerMonth = 8; // marked days per athlete and month
    int trainingsPerAthlete = 4;
    std::uint32_t seed = 20240901;
};

// What a generated file holds, for benchmarks that need the numbers.
struct GeneratedFile {
    qint64 athletes = 0;
    qint64 payments = 0;
    qint64 savedOrders = 0;
    qint64 orderRows = 0;
    qint64 orderHistory = 0;
    qint64 visits = 0;
    qint64 diaryRows = 0;
    QString firstSectionKey;
};

// Writes a new data file at path (an existing file there is replaced) with
// every table and realistic rows: Russian names with Ё and in mixed case,
// keys as text, dates in the stored forms. One transaction; seconds, not
// minutes. The same options and seed give the same file on a given build.
GeneratedFile generateDataFile(const QString& path, const GeneratorOptions& options = {});

} // namespace bench
