/*
 * Serves the system's local time until setFixed() stores a valid moment for the whole process;
 * today() follows now() in this.
 */
#include "platform/system/Clock.h"

namespace sys {
namespace {
QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}
} // namespace

QDate Clock::today() {
    return now().date();
}

QDateTime Clock::now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment) {
    fixedMoment() = moment;
}

} // namespace sys
