#pragma once

#include "rtl/clock.h"

#include <string>

namespace rtl {

// The separators are always "/" and ":", whatever the user's locale, so that
// log files read the same on every machine.

// "dd/mm/yyyy hh:nn:ss"
std::string TimestampText(const TDateTime& moment);
// "dd/mm/yyyy"
std::string DateText(const TDateTime& moment);
// "hh:nn:ss"
std::string TimeText(const TDateTime& moment);
// "ddmmyyyy hhnnss", for file names.
std::string DateTimeStamp(const TDateTime& moment);
// "ddmmyyyy", for file names.
std::string DateStamp(const TDateTime& moment);

}  // namespace rtl
