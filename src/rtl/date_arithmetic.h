#pragma once

#include "rtl/clock.h"

#include <cstdint>

namespace rtl {

// The calendar date and time of day the given milliseconds later (earlier
// when negative), across day, month and year ends and leap days. Local time
// is taken as it reads: no daylight-saving change lies between the two.
TDateTime IncMilliSecond(const TDateTime& moment, std::int64_t milliseconds);

// The same time of day, numberOfDays calendar days later (earlier when
// negative).
TDateTime IncDay(const TDateTime& moment, int numberOfDays = 1);

}  // namespace rtl
