/*
 * Implements the manual clock. It installs itself as the rtl clock for its lifetime, and Advance
 * moves the tick count and the wall-clock time by the same number of milliseconds.
 */
#include "manual_clock.h"

#include "rtl/date_arithmetic.h"

namespace testsupport {

TManualClock::TManualClock(rtl::TDateTime now, std::uint64_t ticks) : FNow(now), FTicks(ticks) {
    rtl::SetClock(this);
}

TManualClock::~TManualClock() { rtl::SetClock(nullptr); }

void TManualClock::Advance(std::int64_t milliseconds) {
    FTicks += static_cast<std::uint64_t>(milliseconds);
    StepWallClock(milliseconds);
}

// Moves only the date and time, leaving the tick count as it is.
void TManualClock::StepWallClock(std::int64_t milliseconds) { FNow = rtl::IncMilliSecond(FNow, milliseconds); }

}  // namespace testsupport
