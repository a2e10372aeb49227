#include "manual_clock.h"

#include <chrono>

namespace testsupport {

TManualClock::TManualClock(rtl::TDateTime now, std::uint64_t ticks) : FNow(now), FTicks(ticks) {
    rtl::SetClock(this);
}

TManualClock::~TManualClock() { rtl::SetClock(nullptr); }

void TManualClock::Advance(std::int64_t milliseconds) {
    FTicks += static_cast<std::uint64_t>(milliseconds);
    StepWallClock(milliseconds);
}

void TManualClock::StepWallClock(std::int64_t milliseconds) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{FNow.Year}, month{static_cast<unsigned>(FNow.Month)},
                                        std::chrono::day{static_cast<unsigned>(FNow.Day)}};
    const auto stamp = day + hours{FNow.Hour} + minutes{FNow.Minute} + seconds{FNow.Second} +
                       std::chrono::milliseconds{FNow.MilliSecond} + std::chrono::milliseconds{milliseconds};
    const sys_days newDay = floor<days>(stamp);
    const year_month_day ymd{newDay};
    hh_mm_ss<std::chrono::milliseconds> time{floor<std::chrono::milliseconds>(stamp - newDay)};
    FNow = rtl::TDateTime{static_cast<int>(ymd.year()),          static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
                          static_cast<int>(time.minutes().count()),           static_cast<int>(time.seconds().count()),
                          static_cast<int>(time.subseconds().count())};
}

}  // namespace testsupport
