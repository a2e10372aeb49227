#pragma once

namespace monitor {

// A length of whole seconds taken apart into whole hours, minutes and
// seconds. The figures stay doubles because the monitor state holds them so;
// they are always whole numbers.
struct TDurationSplit {
    double hours = 0;
    // The length less its whole hours.
    double remainder = 0;
    double minutes = 0;
    double seconds = 0;
};

TDurationSplit SplitDuration(double totalSeconds);

}  // namespace monitor
