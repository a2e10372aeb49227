#pragma once

#include "rtl/clock.h"

namespace rtl {

// The same time of day, numberOfDays calendar days later (earlier when
// negative), across month and year ends and leap days.
TDateTime IncDay(const TDateTime& moment, int numberOfDays = 1);

}  // namespace rtl
