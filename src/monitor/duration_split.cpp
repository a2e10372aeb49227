/*
 * Splits a count of seconds into hours, minutes and seconds by truncated division.
 */
#include "monitor/duration_split.h"

#include <cmath>

namespace monitor {

TDurationSplit SplitDuration(double totalSeconds) {
    TDurationSplit split;
    split.hours = std::trunc(totalSeconds / 3600);
    // For example, 3725 s gives hours 1, remainder 125, minutes 2 and seconds 5.
    split.remainder = totalSeconds - 3600 * split.hours;
    split.minutes = std::trunc(split.remainder / 60);
    split.seconds = split.remainder - 60 * split.minutes;
    return split;
}

}  // namespace monitor
