/*
 * Measures an outage in whole seconds from two tick counts.
 */
#include "monitor/outage_length.h"

namespace monitor {

double OutageLength(std::uint64_t downSinceTick, std::uint64_t nowTick) {
    // The ticks may come in either order and give the same difference.
    const std::uint64_t elapsedMs = nowTick >= downSinceTick ? nowTick - downSinceTick : downSinceTick - nowTick;
    return static_cast<double>(elapsedMs / 1000) + 1;
}

}  // namespace monitor
