#pragma once

#include "rtl/clock.h"

#include <cstdint>

namespace testsupport {

// A clock that stands still until the test moves it. Advance moves the local
// time and the counter together; StepWallClock moves the local time alone,
// as a user or a daylight-saving change would.
class TManualClock final : public rtl::TClock {
public:
    explicit TManualClock(rtl::TDateTime now = {2026, 12, 15, 12, 0, 0, 0}, std::uint64_t ticks = 1'000'000);
    ~TManualClock() override;

    rtl::TDateTime Now() const override { return FNow; }
    std::uint64_t TickCount64() const override { return FTicks; }

    void SetNow(const rtl::TDateTime& now) { FNow = now; }
    void SetTicks(std::uint64_t ticks) { FTicks = ticks; }
    void Advance(std::int64_t milliseconds);
    void StepWallClock(std::int64_t milliseconds);

private:
    rtl::TDateTime FNow;
    std::uint64_t FTicks;
};

}  // namespace testsupport
