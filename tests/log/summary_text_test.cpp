/*
 * Checks the day summary label and sentence built from the hours, minutes and seconds fields of
 * TDayTotals. All three at zero gives the no-interruption wording. A zero hour count leaves out
 * the hours part, and any nonzero hour count shows all three parts. The label begins with "Today",
 * and the sentence begins with "On" and the given date.
 */
#include "log/summary_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tarvolinlog::TDayTotals;

TEST(LogSummaryText, LabelAndSentenceChooseTheFormByTheHoursAlone) {
    struct TCase {
        double hours, minutes, seconds;
        std::string label;
        std::string sentence;
    };
    // The no-interruption label carries 30 leading spaces, while its sentence form has none and
    // ends with a period like every other sentence.
    const TCase cases[] = {
        {0, 0, 0, std::string(30, ' ') + "Today was no Internet interruptions",
         "On 14/12/2026 was no Internet interruptions."},
        {0, 0, 7, "Today Internet was out for 0 minute(s) 7 second(s) in total",
         "On 14/12/2026 Internet was out for 0 minute(s) 7 second(s) in total."},
        {0, 2, 5, "Today Internet was out for 2 minute(s) 5 second(s) in total",
         "On 14/12/2026 Internet was out for 2 minute(s) 5 second(s) in total."},
        {1, 0, 0, "Today Internet was out for 1 hour(s) 0 minute(s) 0 second(s) in total",
         "On 14/12/2026 Internet was out for 1 hour(s) 0 minute(s) 0 second(s) in total."},
        {26, 59, 59, "Today Internet was out for 26 hour(s) 59 minute(s) 59 second(s) in total",
         "On 14/12/2026 Internet was out for 26 hour(s) 59 minute(s) 59 second(s) in total."},
    };
    for (const TCase& c : cases) {
        // The total itself plays no part: only the split figures are shown.
        const TDayTotals totals{123, c.hours, c.minutes, c.seconds};
        // Each case checks both forms from the same totals, so the label and the sentence cannot
        // drift apart in which wording they choose.
        EXPECT_EQ(tarvolinlog::SummaryLabelText(totals), c.label);
        EXPECT_EQ(tarvolinlog::SummarySentence(totals, "14/12/2026"), c.sentence);
    }
    // The length of the no-interruption summary is pinned at 65 characters, whatever text it
    // holds.
    EXPECT_EQ(std::string(tarvolinlog::NoInterruptionsSummary).size(), 65u);
}

}  // namespace
