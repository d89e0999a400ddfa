#pragma once

#include <QString>

namespace bench {

// Makes the competition `eventKey` of the data file at `path` one the club
// applies for: its participations spread over the section's performance
// types (every third one in the second type), five representatives with
// phones and a doctor, and the club's director and city.
void prepareApplication(const QString& path, const QString& eventKey);

} // namespace bench
