#pragma once

#include "log/day_totals.h"

#include <string>

namespace tarvolinlog {

// The label's text for a day without interruptions. The 30 blanks in front
// push it to the right within the label's row.
inline constexpr const char* NoInterruptionsSummary =
    "                              Today was no Internet interruptions";

// The summary line of the log window, refreshed every second. The form
// depends on the hours alone: no hours gives the form without them, even
// with 0 minutes.
std::string SummaryLabelText(const TDayTotals& totals);

// The same summary as a sentence for a log file, dated: "On <date> ...".
std::string SummarySentence(const TDayTotals& totals, const std::string& date);

}  // namespace tarvolinlog
