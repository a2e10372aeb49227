#include "rtl/date_arithmetic.h"

#include <chrono>

namespace rtl {

TDateTime IncDay(const TDateTime& moment, int numberOfDays) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{moment.Year}, month{static_cast<unsigned>(moment.Month)},
                                        std::chrono::day{static_cast<unsigned>(moment.Day)}};
    const year_month_day shifted{day + days{numberOfDays}};
    TDateTime result = moment;
    result.Year = static_cast<int>(shifted.year());
    result.Month = static_cast<int>(static_cast<unsigned>(shifted.month()));
    result.Day = static_cast<int>(static_cast<unsigned>(shifted.day()));
    return result;
}

}  // namespace rtl
