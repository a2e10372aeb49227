/*
 * Shifts a date and time through std::chrono: the fields become a point on the system-clock day
 * count, the shift is added, and the point is split back into date and time of day.
 */
#include "rtl/date_arithmetic.h"

#include <chrono>

namespace rtl {

TDateTime IncMilliSecond(const TDateTime& moment, std::int64_t milliseconds) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{moment.Year}, month{static_cast<unsigned>(moment.Month)},
                                        std::chrono::day{static_cast<unsigned>(moment.Day)}};
    const auto shifted = day + hours{moment.Hour} + minutes{moment.Minute} + seconds{moment.Second} +
                         std::chrono::milliseconds{moment.MilliSecond} + std::chrono::milliseconds{milliseconds};
    // floor rather than truncation, so a point before a day's start lands on the previous day: 1
    // Jan 2000 00:00 minus 1 ms gives 31 Dec 1999 23:59:59.999.
    const sys_days newDay = floor<days>(shifted);
    const year_month_day date{newDay};
    // The remainder after the day's start is under 24 hours, so the hours come out 0 to 23.
    const hh_mm_ss<std::chrono::milliseconds> time{shifted - newDay};
    return TDateTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(time.hours().count()),
                     static_cast<int>(time.minutes().count()),
                     static_cast<int>(time.seconds().count()),
                     static_cast<int>(time.subseconds().count())};
}

TDateTime IncDay(const TDateTime& moment, int numberOfDays) {
    constexpr std::int64_t MillisecondsPerDay = 86'400'000;
    // numberOfDays is promoted to 64 bits before the multiply, so 30 days (2,592,000,000 ms) does
    // not overflow int.
    return IncMilliSecond(moment, numberOfDays * MillisecondsPerDay);
}

}  // namespace rtl
