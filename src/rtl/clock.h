#pragma once

#include <cstdint>

namespace rtl {

// A local calendar date and time of day, to the millisecond.
struct TDateTime {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;

    friend bool operator==(const TDateTime&, const TDateTime&) = default;
};

// Every reading of the time goes through the process-wide clock, so that a
// test can set the local time and advance the counter (midnight, long
// outages, a wall clock that is stepped).
class TClock {
public:
    virtual ~TClock() = default;
    // The local date and time now.
    virtual TDateTime Now() const = 0;
    // Milliseconds on a monotonic 64-bit counter that also runs while the
    // machine sleeps; a change of the wall clock or of daylight-saving time
    // does not move it.
    virtual std::uint64_t TickCount64() const = 0;
};

class TSystemClock final : public TClock {
public:
    TDateTime Now() const override;
    std::uint64_t TickCount64() const override;
};

TClock& Clock();
// Installs a clock for the whole process; nullptr puts the system clock back.
void SetClock(TClock* clock);

}  // namespace rtl
