#pragma once

namespace payments {

// The number of days of a month by the Gregorian calendar: February has 29
// days in years divisible by 4, except the centuries not divisible by 400
// (2100 has 28).
class MaxDay {
public:
    // month 1 to 12; 0 for any other month.
    static int of(int month, int year);
    static bool leapYear(int year);
};

} // namespace payments
