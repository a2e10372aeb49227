#include "rtl/clock.h"

#include <ctime>

namespace rtl {

namespace {
TSystemClock systemClock;
TClock* currentClock = &systemClock;
}  // namespace

TDateTime TSystemClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return TDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min,         local.tm_sec,     static_cast<int>(now.tv_nsec / 1000000)};
}

std::uint64_t TSystemClock::TickCount64() const {
    // CLOCK_BOOTTIME keeps counting through suspend, so an outage that spans
    // a sleep is measured in full.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

TClock& Clock() { return *currentClock; }

void SetClock(TClock* clock) { currentClock = clock ? clock : &systemClock; }

}  // namespace rtl
