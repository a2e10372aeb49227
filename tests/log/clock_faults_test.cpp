/*
 * Drives the log window's nightly autosave through awkward timings: minute 00:01 stepped over,
 * Timer2 missing minute 00:03, sixty ticks inside 00:01, month, year and leap-day ends, and
 * midnight passing while a message box is open. Each test moves the manual clock through Tick and
 * fires Timer1 or Timer2. In minute 00:01, Timer1 writes the previous day's daily log and turns
 * itself off. A Timer2 tick in minute 00:03 turns Timer1 back on. The checks read the log folder,
 * the memo lines, the shared day totals and the recorded boxes.
 */
#include "log_window_faults.h"
#include "rtl/date_time_text.h"
#include "toolkit/button.h"

#include <gtest/gtest.h>

namespace {

using logtest::FolderEntries;
using logtest::TDialog;
using rtl::TDateTime;
using rtltest::ReadFile;
using tarvolinlog::TForm2;

class ClockFaults : public logtest::LogWindowFaults {
protected:
    // Every test starts with a window over the fixture's temporary folder; tests that need another
    // folder open a new window, which replaces this one.
    ClockFaults() { OpenWindow(FDir.Path()); }

    // The log folder only appears with the first written file, and directory_iterator throws on a
    // missing folder, so an absent folder counts as no files.
    std::vector<std::string> LogFiles() const {
        const std::string folder = FDir / "TarvolinLogs";
        return std::filesystem::exists(folder) ? FolderEntries(folder) : std::vector<std::string>{};
    }
    // The date is given as DDMMYYYY, e.g. "16122026" reads the daily log for 16/12/2026.
    std::string DailyLog(const std::string& date) const { return ReadFile(FDir / ("TarvolinLogs/" + date + "_daily.log")); }
};

TEST_F(ClockFaults, AsleepThroughMinuteOneTheDayGoesIntoTheNextNightsFile) {
    AddLines(4, "15 Dec ");
    // Forty seconds out; no autosave runs tonight, so the check below still finds them.
    FTotals = {40, 0, 0, 40};
    Tick(&TForm2::Timer1, {2026, 12, 16, 0, 0, 59, 0});
    // The ticks at 00:00:59 and 00:02:10 step over minute 00:01, so the autosave never gets its
    // turn.
    Tick(&TForm2::Timer1, {2026, 12, 16, 0, 2, 10, 0});
    Tick(&TForm2::Timer2, {2026, 12, 16, 0, 3, 10, 0});
    EXPECT_TRUE(LogFiles().empty());
    EXPECT_EQ(FForm->Memo1->Count(), 4);
    EXPECT_EQ(FTotals.dayTotalSeconds, 40);

    AddLines(2, "16 Dec ");
    // 100 seconds split as 0 h 1 min 40 s; the file prints only the non-zero hour part onwards, as
    // "1 minute(s) 40 second(s)".
    FTotals = {100, 0, 1, 40};
    // The next night's autosave names its file for 16/12 and also holds the 15 Dec lines, since
    // nothing had cleared them.
    Tick(&TForm2::Timer1, {2026, 12, 17, 0, 1, 0, 0});

    EXPECT_EQ(LogFiles(), std::vector<std::string>{"16122026_daily.log"});
    EXPECT_EQ(DailyLog("16122026"),
              "15 Dec 1\r\n15 Dec 2\r\n15 Dec 3\r\n15 Dec 4\r\n16 Dec 1\r\n16 Dec 2\r\n\r\n"
              "On 16/12/2026 Internet was out for 1 minute(s) 40 second(s) in total.\r\n\r\n"
              "Daily log for 16/12/2026 was created by program Quelvaris 17/12/2026 at 00:01:00.\r\n");
    // A successful autosave empties the memo and zeroes the totals.
    EXPECT_EQ(FForm->Memo1->Count(), 0);
    EXPECT_EQ(FTotals.dayTotalSeconds, 0);
}

// A long probe delays Timer2 past minute 00:03: Timer1 stays off and the
// nights pass without a daily log until a Timer2 tick lands in 00:03; the
// next night's file then holds everything since the last one.
TEST_F(ClockFaults, NoTimer2TickInMinuteThreeSkipsNightsUntilOneLandsThere) {
    AddLines(4, "15 Dec ");
    // An ordinary first night, so there is one daily file and Timer1 is off before the misses
    // start.
    Tick(&TForm2::Timer1, {2026, 12, 16, 0, 1, 0, 0});
    EXPECT_EQ(LogFiles(), std::vector<std::string>{"15122026_daily.log"});

    AddLines(4, "16 Dec ");
    struct TStep {
        // Pointer to a TForm2 member, so each table row can pick either timer for Tick.
        toolkit::TTimer* TForm2::*timer;
        TDateTime now;
    };
    // Each night Timer2 ticks at 00:02 and 00:04, straddling minute 00:03, so Timer1 stays off and
    // its tick at 00:01 on the following night writes nothing.
    const TStep missedNights[] = {
        {&TForm2::Timer2, {2026, 12, 16, 0, 2, 50, 0}}, {&TForm2::Timer2, {2026, 12, 16, 0, 4, 20, 0}},
        {&TForm2::Timer1, {2026, 12, 17, 0, 1, 0, 0}},  {&TForm2::Timer2, {2026, 12, 17, 0, 2, 30, 0}},
        {&TForm2::Timer2, {2026, 12, 17, 0, 4, 5, 0}},  {&TForm2::Timer1, {2026, 12, 18, 0, 1, 0, 0}},
    };
    for (const TStep& step : missedNights) {
        Tick(step.timer, step.now);
        EXPECT_FALSE(FForm->Timer1->Enabled()) << rtl::TimestampText(step.now);
    }
    EXPECT_EQ(LogFiles().size(), 1u);
    EXPECT_EQ(FForm->Memo1->Count(), 4);

    // The first Timer2 tick that lands in minute 00:03 switches Timer1 on again.
    Tick(&TForm2::Timer2, {2026, 12, 18, 0, 3, 15, 0});
    EXPECT_TRUE(FForm->Timer1->Enabled());
    AddLines(1, "18 Dec ");
    Tick(&TForm2::Timer1, {2026, 12, 19, 0, 1, 0, 0});

    // Parentheses keep the comma of the two-element list from splitting the macro arguments; the
    // 18/12 file also carries the 16 Dec lines that waited through the missed nights.
    EXPECT_EQ(LogFiles(), (std::vector<std::string>{"15122026_daily.log", "18122026_daily.log"}));
    EXPECT_EQ(DailyLog("18122026"),
              "16 Dec 1\r\n16 Dec 2\r\n16 Dec 3\r\n16 Dec 4\r\n18 Dec 1\r\n\r\n"
              "On 18/12/2026 was no Internet interruptions.\r\n\r\n"
              "Daily log for 18/12/2026 was created by program Quelvaris 19/12/2026 at 00:01:00.\r\n");
}

// Ticks every second of minute 00:01, with lines arriving between them: one
// attempt only, whether it succeeds or fails (one error box, not sixty).
TEST_F(ClockFaults, AutosaveRunsAtMostOnceANight) {
    // Runs once with the log folder free and once with a plain file taking its name, so the create
    // fails.
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "log folder blocked by a file" : "log folder free");
        const rtltest::TTempDir workDir;
        if (blocked) rtltest::WriteFile(workDir / "TarvolinLogs", "");
        OpenWindow(workDir.Path());
        AddLines(4);
        // A line is appended after each tick, so every later tick in the minute would find lines
        // to save if a second attempt ran.
        for (int second = 0; second < 60; ++second) {
            Tick(&TForm2::Timer1, {2026, 12, 16, 0, 1, second, 0});
            FForm->Memo1->Append("tick " + std::to_string(second));
        }

        if (blocked) {
            // One error box, shown with 8 lines: the 4 added ones plus the 4 the autosave appended
            // before writing.
            EXPECT_EQ(FDialogs, (std::vector<TDialog>{logtest::ErrorBox(
                                    "Cannot create file \"" + workDir / "TarvolinLogs/15122026_daily.log" +
                                        "\". Not a directory.",
                                    8)}));
            // The 8 lines stay after the failure, and all 60 tick lines follow them.
            EXPECT_EQ(FForm->Memo1->Count(), 8 + 60);
        } else {
            EXPECT_TRUE(FDialogs.empty());
            EXPECT_EQ(FolderEntries(workDir / "TarvolinLogs"), std::vector<std::string>{"15122026_daily.log"});
            EXPECT_TRUE(ReadFile(workDir / "TarvolinLogs/15122026_daily.log")
                            .ends_with("Quelvaris 16/12/2026 at 00:01:00.\r\n"));
            // The memo was cleared at second 0, before "tick 0" was appended, and nothing cleared
            // it again.
            EXPECT_EQ(FForm->Memo1->Line(0), "tick 0");
            EXPECT_EQ(FForm->Memo1->Count(), 60);
        }
    }
}

TEST_F(ClockFaults, DailyLogIsNamedForTheDayBeforeAcrossMonthAndYearEnds) {
    struct TCase {
        TDateTime now;
        const char* stamp;
        const char* yesterday;
        const char* today;
    };
    // Each tick is at 00:01:05 on the first of a month, so the file is named for the last day of
    // the month before.
    const TCase cases[] = {
        {{2027, 1, 1, 0, 1, 5, 0}, "31122026", "31/12/2026", "01/01/2027"},
        {{2028, 3, 1, 0, 1, 5, 0}, "29022028", "29/02/2028", "01/03/2028"},
        {{2027, 3, 1, 0, 1, 5, 0}, "28022027", "28/02/2027", "01/03/2027"},
        {{2100, 3, 1, 0, 1, 5, 0}, "28022100", "28/02/2100", "01/03/2100"},  // no leap day in 2100
        {{2000, 3, 1, 0, 1, 5, 0}, "29022000", "29/02/2000", "01/03/2000"},  // but one in 2000
        {{2026, 5, 1, 0, 1, 5, 0}, "30042026", "30/04/2026", "01/05/2026"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(rtl::TimestampText(c.now));
        const rtltest::TTempDir workDir;
        OpenWindow(workDir.Path());
        // Four lines, enough for the autosave to write.
        AddLines(4);
        Tick(&TForm2::Timer1, c.now);
        const std::string yesterday = c.yesterday;
        EXPECT_EQ(FolderEntries(workDir / "TarvolinLogs"), std::vector<std::string>{std::string(c.stamp) + "_daily.log"});
        EXPECT_EQ(ReadFile(workDir / ("TarvolinLogs/" + std::string(c.stamp) + "_daily.log")),
                  "line 1\r\nline 2\r\nline 3\r\nline 4\r\n\r\nOn " + yesterday +
                      " was no Internet interruptions.\r\n\r\nDaily log for " + yesterday +
                      " was created by program Quelvaris " + c.today + " at 00:01:05.\r\n");
    }
}

// Midnight passes while the Save log confirmation is still open: the save
// had finished with the lines before its box appeared, so the autosave that
// runs meanwhile closes the day with them and nothing happens after the box.
TEST_F(ClockFaults, MidnightWhileTheSaveLogConfirmationIsOpen) {
    AddLines(4);
    // One second before midnight, so the save names its temporary file "15122026 235959".
    FClock.SetNow({2026, 12, 15, 23, 59, 59, 0});
    OnDialog = [this] {
        // The hour check lets only the first box move the clock past midnight; any later box sees
        // hour 0 and ticks no more.
        if (FClock.Now().Hour != 0) Tick(&TForm2::Timer1, {2026, 12, 16, 0, 1, 0, 0});
    };
    FForm->btnSave->PerformClick();

    // The autosave ran while the Save box was open and closed the day with the lines the save had
    // already appended, hence the summary twice.
    EXPECT_EQ(LogFiles(), (std::vector<std::string>{"15122026 235959_temp.log", "15122026_daily.log"}));
    EXPECT_EQ(DailyLog("15122026"),
              "line 1\r\nline 2\r\nline 3\r\nline 4\r\n\r\nOn 15/12/2026 was no Internet interruptions.\r\n"
              "\r\nOn 15/12/2026 was no Internet interruptions.\r\n\r\n"
              "Daily log for 15/12/2026 was created by program Quelvaris 16/12/2026 at 00:01:00.\r\n");
    // A successful autosave shows no box, so the Save confirmation is the only one.
    EXPECT_EQ(FDialogs.size(), 1u);
    EXPECT_EQ(FForm->Memo1->Count(), 0);
    // The autosave ran last, so its file is the one logBaseName names.
    EXPECT_EQ(FForm->logBaseName(), FDir / "TarvolinLogs/15122026_daily");
}

}  // namespace
