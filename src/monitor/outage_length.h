#pragma once

#include <cstdint>

namespace monitor {

// An outage's length in whole seconds from the instants on the monotonic
// tick counter at which it began and at which it was measured: the whole
// seconds between them plus 1, so 10.4 s give 11 and 0.3 s give 1. Taking the
// counter rather than the wall clock keeps a change of daylight-saving time
// or of the system clock out of the length.
double OutageLength(std::uint64_t downSinceTick, std::uint64_t nowTick);

}  // namespace monitor
