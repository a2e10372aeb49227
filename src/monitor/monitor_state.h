#pragma once

#include "log/day_totals.h"
#include "rtl/clock.h"

#include <cstdint>
#include <string>

namespace monitor {

// The state the whole monitor reads and writes. It lives as long as
// the main window; nothing of it survives a restart. The day figures come
// from TDayTotals, which the log window shares.
struct TMonitorState : tarvolinlog::TDayTotals {
    std::int32_t isPinging = 1;
    std::int32_t isTestMode = 0;
    std::int32_t failCount1 = 0;
    std::int32_t failCount2 = 0;
    bool allOk = false;
    bool inetUp = true;
    rtl::TDateTime startedAt;
    // Local date-times, for the texts shown and logged.
    rtl::TDateTime downSince;
    rtl::TDateTime backAt;
    // The same instants on the monotonic tick counter, from which lengths are
    // measured.
    std::uint64_t downSinceTick = 0;
    std::uint64_t backAtTick = 0;
    std::string fromText;
    std::string toText;
    double outageSeconds = 0;
    double outageHours = 0;
    double outageMinutes = 0;
    double outageRestSeconds = 0;
    double outageRemainder = 0;
    std::string workDir;
};

}  // namespace monitor
