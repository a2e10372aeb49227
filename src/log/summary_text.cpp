#include "log/summary_text.h"

#include "rtl/number_text.h"

namespace tarvolinlog {

namespace {

bool NoInterruptions(const TDayTotals& totals) {
    return totals.dayHours == 0 && totals.dayMinutes == 0 && totals.daySeconds == 0;
}

// "[H hour(s) ]M minute(s) S second(s) in total": every part after the
// first is written even when it is 0.
std::string OutageTotal(const TDayTotals& totals) {
    std::string text;
    if (totals.dayHours > 0) text = rtl::NumberText(totals.dayHours) + " hour(s) ";
    return text + rtl::NumberText(totals.dayMinutes) + " minute(s) " + rtl::NumberText(totals.daySeconds) +
           " second(s) in total";
}

}  // namespace

std::string SummaryLabelText(const TDayTotals& totals) {
    if (NoInterruptions(totals)) return NoInterruptionsSummary;
    return "Today Internet was out for " + OutageTotal(totals);
}

std::string SummarySentence(const TDayTotals& totals, const std::string& date) {
    if (NoInterruptions(totals)) return "On " + date + " was no Internet interruptions.";
    return "On " + date + " Internet was out for " + OutageTotal(totals) + ".";
}

}  // namespace tarvolinlog
