#include "rtl/date_time_text.h"

#include <cstdio>

namespace rtl {

namespace {

// Each field is two digits, the year four; values outside their range (never
// produced by the clock) still come out in full rather than cut.
std::string Printed(const char* pattern, int first, int second, int third) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, pattern, first, second, third);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string TimestampText(const TDateTime& moment) { return DateText(moment) + ' ' + TimeText(moment); }

std::string DateText(const TDateTime& moment) { return Printed("%02d/%02d/%04d", moment.Day, moment.Month, moment.Year); }

std::string TimeText(const TDateTime& moment) {
    return Printed("%02d:%02d:%02d", moment.Hour, moment.Minute, moment.Second);
}

std::string DateTimeStamp(const TDateTime& moment) {
    return DateStamp(moment) + ' ' + Printed("%02d%02d%02d", moment.Hour, moment.Minute, moment.Second);
}

std::string DateStamp(const TDateTime& moment) { return Printed("%02d%02d%04d", moment.Day, moment.Month, moment.Year); }

}  // namespace rtl
