/*
 * Checks the window's pure text and arithmetic helpers against exact expected values: the echo
 * buffer, the reply-time line, the outage length in seconds, the split of a duration into hours,
 * remainder, minutes and seconds, and the log and status texts built from them.
 */
#include "monitor/duration_split.h"
#include "monitor/outage_length.h"
#include "monitor/outage_lines.h"
#include "monitor/probe_texts.h"

#include <gtest/gtest.h>

namespace monitor {
namespace {

// The buffer is " -t " plus the host plus 255 blanks. For an 8-character host that is 4 + 8 + 255
// = 267 characters. An empty host gives the prefix and the blanks alone.
TEST(EchoDataText, HostBetweenDashTAndTwoHundredFiftyFiveBlanks) {
    const std::string text = EchoDataText("10.0.0.1");
    EXPECT_EQ(text.size(), 259u + 8u);
    EXPECT_EQ(text.substr(0, 12), " -t 10.0.0.1");
    EXPECT_EQ(text.find_first_not_of(' ', 12), std::string::npos);
    EXPECT_EQ(EchoDataText(""), " -t " + std::string(255, ' '));
}

TEST(ReplyLine, PlainDigitsOfTheWholeUnsignedRange) {
    EXPECT_EQ(ReplyLine(0), "0");
    EXPECT_EQ(ReplyLine(3001), "3001");
    EXPECT_EQ(ReplyLine(4294967295u), "4294967295");
}

// The result is whole seconds between two millisecond instants, plus one. 300 ms gives 0 + 1 = 1;
// 10400 ms gives 10 + 1 = 11; 1999 ms gives 1 + 1 = 2. Equal instants give 1.
TEST(OutageLength, WholeSecondsBetweenInstantsPlusOne) {
    EXPECT_EQ(OutageLength(1000, 1300), 1);
    EXPECT_EQ(OutageLength(1000, 11400), 11);
    EXPECT_EQ(OutageLength(1000, 2999), 2);
    // The difference is taken as a positive amount.
    EXPECT_EQ(OutageLength(11400, 1000), 11);
    EXPECT_EQ(OutageLength(0, 0), 1);
}

// Hours are taken first and are not wrapped at a day. The remainder is what is left in seconds,
// and it is then split into minutes and seconds. For example 3700 gives 1 hour with 100 left,
// which is 1 minute 40 seconds; 90061 gives 25 hours with 61 left, which is 1 minute 1 second.
TEST(SplitDuration, HoursRemainderMinutesSeconds) {
    struct Case {
        double total, hours, remainder, minutes, seconds;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{59, 0, 59, 0, 59}, Case{60, 0, 60, 1, 0},
                          Case{3599, 0, 3599, 59, 59}, Case{3600, 1, 0, 0, 0}, Case{3700, 1, 100, 1, 40},
                          Case{90061, 25, 61, 1, 1}}) {
        const TDurationSplit split = SplitDuration(c.total);
        EXPECT_EQ(split.hours, c.hours) << c.total;
        EXPECT_EQ(split.remainder, c.remainder) << c.total;
        EXPECT_EQ(split.minutes, c.minutes) << c.total;
        EXPECT_EQ(split.seconds, c.seconds) << c.total;
    }
}

// LengthLine shows only seconds below 60, minutes and seconds from 60, and all three units from
// 3600, printing zero values once a larger unit is present.
TEST(OutageLines, ExactTexts) {
    EXPECT_EQ(BeginLine("15/12/2026 12:00:00"), "15/12/2026 12:00:00 - Internet was interrupted");
    EXPECT_EQ(EndLine("15/12/2026 12:02:05"), "15/12/2026 12:02:05 - Internet came back");
    EXPECT_EQ(RunningLengthText(61), "No Internet for 61 sec(s)");
    struct Case {
        double seconds;
        const char* line;
    };
    for (const Case& c : {Case{2, "Internet was out 2 second(s)"}, Case{59, "Internet was out 59 second(s)"},
                          Case{60, "Internet was out 1 minute(s) 0 second(s)"},
                          Case{125, "Internet was out 2 minute(s) 5 second(s)"},
                          Case{3599, "Internet was out 59 minute(s) 59 second(s)"},
                          Case{3600, "Internet was out 1 hour(s) 0 minute(s) 0 second(s)"},
                          Case{90061, "Internet was out 25 hour(s) 1 minute(s) 1 second(s)"}})
        EXPECT_EQ(LengthLine(c.seconds, SplitDuration(c.seconds)), c.line);
}

}  // namespace
}  // namespace monitor
