#pragma once

#include <QDate>
#include <QDateTime>

namespace sys {

// "Today" for every rule that depends on the date, so tests can fix it.
class Clock {
public:
    static QDate today();
    static QDateTime now();
    static void setFixed(const QDateTime& moment); // an invalid moment returns to the real clock
};

} // namespace sys
