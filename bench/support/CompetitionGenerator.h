#pragma once

#include <QString>

#include <cstdint>

namespace bench {

// The shape of a section's competition history: many competitions over many
// seasons, each with a handful of the section's athletes.
struct CompetitionOptions {
    int competitions = 2000;
    int participations = 20000; // spread evenly over the competitions
    int firstYear = 2005;       // first days fall from this year on, a few a week
    std::uint32_t seed = 20240301;
};

struct GeneratedCompetitions {
    qint64 competitions = 0;
    qint64 participations = 0;
};

// Adds competitions of `sectionKey` with their participations to the data
// file at `path`, as the competition editor stores them: keys as text, every
// participation with the competition's copies, kinds, scores, remarks, type,
// group and place. The section's athletes take part. One transaction.
GeneratedCompetitions addCompetitions(const QString& path, const QString& sectionKey,
                                      const CompetitionOptions& options = {});

} // namespace bench
