/*
 * Gives month lengths and leap years: 2000 is a leap year by the 400 rule, 1900 is not, 2024 is.
 */
#include "payments/MaxDay.h"

namespace payments {

bool MaxDay::leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MaxDay::of(int month, int year) {
    switch (month) {
    case 2:
        return leapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

} // namespace payments
