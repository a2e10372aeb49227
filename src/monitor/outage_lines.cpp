/*
 * Formats the begin, end and length lines of a logged outage and the running-length text, with
 * every figure passed through NumberText.
 */
#include "monitor/outage_lines.h"

#include "rtl/number_text.h"

namespace monitor {

using rtl::NumberText;

std::string BeginLine(const std::string& downSinceText) { return downSinceText + " - Internet was interrupted"; }

std::string EndLine(const std::string& backAtText) { return backAtText + " - Internet came back"; }

std::string LengthLine(double outageSeconds, const TDurationSplit& split) {
    const std::string seconds = NumberText(split.seconds) + " second(s)";
    if (outageSeconds < 60) return "Internet was out " + seconds;
    // Its trailing blank sets it apart from the seconds text in both of the longer forms.
    const std::string minutes = NumberText(split.minutes) + " minute(s) ";
    if (outageSeconds < 3600) return "Internet was out " + minutes + seconds;
    return "Internet was out " + NumberText(split.hours) + " hour(s) " + minutes + seconds;
}

std::string RunningLengthText(double outageSeconds) {
    // Shows the whole length in seconds without splitting it, even past an hour.
    return "No Internet for " + NumberText(outageSeconds) + " sec(s)";
}

}  // namespace monitor
