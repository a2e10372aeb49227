/*
 * Tests the text forms of a TDateTime, day steps with IncDay, and how NumberText writes doubles.
 * Each test is a table of cases checked in a loop.
 */
#include "rtl/date_arithmetic.h"
#include "rtl/date_time_text.h"
#include "rtl/number_text.h"

#include <gtest/gtest.h>

namespace {

using rtl::TDateTime;

// Five text forms of each moment, from the full timestamp with slashes and colons to the bare
// day-month-year stamp.
TEST(RtlDateTimeText, EveryFormOfAMoment) {
    struct TCase {
        TDateTime moment;
        const char* timestamp;
        const char* date;
        const char* time;
        const char* stamp;
        const char* dateStamp;
    };
    // The first case has 999 milliseconds, yet every form shows 09 seconds: milliseconds are
    // dropped, not rounded into the seconds.
    const TCase cases[] = {
        {{2026, 3, 5, 7, 8, 9, 999}, "05/03/2026 07:08:09", "05/03/2026", "07:08:09", "05032026 070809", "05032026"},
        {{2025, 12, 31, 23, 59, 59, 0}, "31/12/2025 23:59:59", "31/12/2025", "23:59:59", "31122025 235959", "31122025"},
        {{2027, 1, 1, 0, 0, 0, 0}, "01/01/2027 00:00:00", "01/01/2027", "00:00:00", "01012027 000000", "01012027"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(rtl::TimestampText(c.moment), c.timestamp);
        EXPECT_EQ(rtl::DateText(c.moment), c.date);
        EXPECT_EQ(rtl::TimeText(c.moment), c.time);
        EXPECT_EQ(rtl::DateTimeStamp(c.moment), c.stamp);
        EXPECT_EQ(rtl::DateStamp(c.moment), c.dateStamp);
    }
}

// Each case is checked both ways: one day back from today, and IncDay with no count, which must
// step one day forward from yesterday.
TEST(RtlDateTimeText, YesterdayAcrossMonthYearAndLeapDays) {
    struct TCase {
        TDateTime today;
        TDateTime yesterday;
    };
    // 2024 and 2000 are leap years; 2023 is not, and 2100 is not either because it is divisible by
    // 100 but not by 400.
    const TCase cases[] = {
        {{2026, 12, 16, 0, 1, 2, 3}, {2026, 12, 15, 0, 1, 2, 3}},
        {{2026, 1, 1, 0, 1, 0, 0}, {2025, 12, 31, 0, 1, 0, 0}},
        {{2026, 5, 1, 0, 1, 0, 0}, {2026, 4, 30, 0, 1, 0, 0}},
        {{2024, 3, 1, 0, 1, 0, 0}, {2024, 2, 29, 0, 1, 0, 0}},
        {{2023, 3, 1, 0, 1, 0, 0}, {2023, 2, 28, 0, 1, 0, 0}},
        {{2000, 3, 1, 0, 1, 0, 0}, {2000, 2, 29, 0, 1, 0, 0}},
        {{2100, 3, 1, 0, 1, 0, 0}, {2100, 2, 28, 0, 1, 0, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(rtl::IncDay(c.today, -1), c.yesterday) << rtl::TimestampText(c.today);
        EXPECT_EQ(rtl::IncDay(c.yesterday), c.today) << rtl::TimestampText(c.today);
    }
}

TEST(RtlNumberText, WholeNumbersAsPlainDigits) {
    struct TCase {
        double value;
        const char* text;
    };
    // -0.0 prints without a sign, 2^53 prints in full, and 7.9 is truncated to 7 rather than
    // rounded to 8.
    const TCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {59, "59"},
        {3600, "3600"},
        {1e15, "1000000000000000"},
        {9007199254740992.0, "9007199254740992"},
        {7.9, "7"},
    };
    for (const TCase& c : cases) EXPECT_EQ(rtl::NumberText(c.value), c.text) << c.value;
}

}  // namespace
