#pragma once

#include "monitor/duration_split.h"

#include <string>

namespace monitor {

// The lines the outage tracking writes into the interruption log, and the
// running length shown while an outage lasts. Timestamps come in as the
// Timestamp texts already shown in the window, so that the log and the boxes
// always agree.
std::string BeginLine(const std::string& downSinceText);
std::string EndLine(const std::string& backAtText);

// The one line that gives a logged outage's length: seconds alone below a
// minute, minutes and seconds below an hour, hours, minutes and seconds from
// an hour on. The form follows the whole length, the figures the split.
std::string LengthLine(double outageSeconds, const TDurationSplit& split);

// The text of edtTo while an outage goes on.
std::string RunningLengthText(double outageSeconds);

}  // namespace monitor
