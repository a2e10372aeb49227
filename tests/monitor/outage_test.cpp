#include "main_window_fixture.h"

#include "rtl/date_time_text.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"

namespace monitor::testing {
namespace {

using OutageTest = MainWindowTest;

const std::string BeginAtStart = "15/12/2026 12:00:00 - Internet was interrupted";

// An outage that begins with the first tick and ends after `length` seconds:
// the instants lie length - 0.5 s apart, so the fraction is dropped and 1
// added.
TEST_F(OutageTest, LengthsWithAndWithoutTheThreshold) {
    struct Case {
        int length;
        const char* lengthLine;
    };
    const Case cases[] = {
        {2, "Internet was out 2 second(s)"},
        {30, "Internet was out 30 second(s)"},
        {31, "Internet was out 31 second(s)"},
        {59, "Internet was out 59 second(s)"},
        {60, "Internet was out 1 minute(s) 0 second(s)"},
        {3599, "Internet was out 59 minute(s) 59 second(s)"},
        {3600, "Internet was out 1 hour(s) 0 minute(s) 0 second(s)"},
    };
    for (const bool threshold : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.length) + (threshold ? " with threshold" : " without threshold"));
            form.reset();
            clock.SetNow({2026, 12, 15, 12, 0, 0, 0});
            client = nullptr;
            auto scripted = std::make_unique<TScriptedEchoClient>();
            client = scripted.get();
            form = std::make_unique<TForm1>(TestSettings, std::move(scripted));
            form->cbThreshold->SetChecked(threshold);

            TickDown();
            EXPECT_EQ(form->edtFrom->Text(), "15/12/2026 12:00:00");
            EXPECT_EQ(LogLines(), std::vector<std::string>{BeginAtStart});
            clock.Advance((c.length - 1) * 1000 + 500);
            const std::string backAt = rtl::TimestampText(clock.Now());
            TickUp();

            EXPECT_TRUE(State().inetUp);
            EXPECT_EQ(State().outageSeconds, c.length);
            EXPECT_EQ(form->edtFrom->Text(), "15/12/2026 12:00:00");
            EXPECT_EQ(form->edtTo->Text(), backAt);
            if (threshold && c.length <= 30) {
                EXPECT_TRUE(LogLines().empty());
                EXPECT_EQ(State().dayTotalSeconds, 0);
                EXPECT_EQ(State().failCount1, 1);
                EXPECT_EQ(State().failCount2, 1);
            } else {
                EXPECT_EQ(LogLines(), (std::vector<std::string>{BeginAtStart, backAt + " - Internet came back",
                                                                c.lengthLine, ""}));
                EXPECT_EQ(State().dayTotalSeconds, c.length);
                EXPECT_EQ(State().dayHours * 3600 + State().dayMinutes * 60 + State().daySeconds, c.length);
                EXPECT_EQ(State().failCount1, 0);
                EXPECT_EQ(State().failCount2, 0);
            }
        }
    }
}

TEST_F(OutageTest, DayTotalSplitsIntoHoursMinutesSeconds) {
    State().dayTotalSeconds = 3500;
    for (const auto& [length, hours, minutes, seconds] :
         {std::tuple{200, 1, 1, 40}, std::tuple{40, 1, 2, 20}}) {
        TickDown();
        clock.Advance((length - 1) * 1000);
        TickUp();
        EXPECT_EQ(State().dayHours, hours);
        EXPECT_EQ(State().dayMinutes, minutes);
        EXPECT_EQ(State().daySeconds, seconds);
    }
    EXPECT_EQ(State().dayTotalSeconds, 3740);
    EXPECT_EQ(State().outageHours, 0);
    EXPECT_EQ(State().outageMinutes, 0);
    EXPECT_EQ(State().outageRestSeconds, 40);
    EXPECT_EQ(State().outageRemainder, 40);
}

// The running length and the alarm need one target above 4 failures; the
// beep comes once per tick judged down while the length is above 60.
TEST_F(OutageTest, RunningLengthAndAlarm) {
    struct Case {
        bool alarm;
        int failCount1, failCount2, length, beeps;
        const char* shown;
    };
    const Case cases[] = {
        {true, 5, 0, 60, 0, "No Internet for 60 sec(s)"},
        {true, 0, 5, 61, 1, "No Internet for 61 sec(s)"},
        {true, 11, 11, 3000, 1, "No Internet for 3000 sec(s)"},
        {true, 4, 4, 61, 0, "before"},
        {false, 5, 5, 61, 0, "No Internet for 61 sec(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " s, counters " + std::to_string(c.failCount1) + "/" +
                     std::to_string(c.failCount2) + (c.alarm ? ", alarm" : ""));
        TickDown();
        form->cbAlarm->SetChecked(c.alarm);
        form->edtTo->SetText("before");
        State().failCount1 = c.failCount1;
        State().failCount2 = c.failCount2;
        beeps = 0;
        clock.Advance((c.length - 1) * 1000 + 999);
        form->btnInetNoClick();
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(form->edtTo->Text(), c.shown);
        form->btnInetNoClick();
        EXPECT_EQ(beeps, 2 * c.beeps);
        TickUp();
    }
}

// Lengths come from the monotonic counter: a daylight-saving change or a
// stepped system clock during the outage neither adds nor removes an hour,
// while the lines keep showing the local times.
TEST_F(OutageTest, SteppedWallClockDoesNotChangeTheLength) {
    for (const std::int64_t step : {-3'600'000LL, 3'600'000LL, -86'400'000LL}) {
        SCOPED_TRACE(step);
        TickDown();
        clock.StepWallClock(step);
        clock.Advance(99'000);
        const std::string backAt = rtl::TimestampText(clock.Now());
        TickUp();
        EXPECT_EQ(State().outageSeconds, 100);
        EXPECT_EQ(LogLines().at(LogLines().size() - 3), backAt + " - Internet came back");
        EXPECT_EQ(LogLines().at(LogLines().size() - 2), "Internet was out 1 minute(s) 40 second(s)");
    }
}

// The threshold removes the last line, whatever it is: a line added to the
// log during the short outage goes instead of the begin line.
TEST_F(OutageTest, ShortOutageRemovesTheLastLineOfTheLog) {
    TickDown();
    form->Form2().Memo1->Append("added meanwhile");
    clock.Advance(5000);
    TickUp();
    EXPECT_EQ(LogLines(), std::vector<std::string>{BeginAtStart});

    // The counters survive a short outage and count on in the next one.
    clock.Advance(1000);
    Tick(TEchoOutcome::Unanswered(), TEchoOutcome::Answer(1));
    Tick(TEchoOutcome::Unanswered(), TEchoOutcome::Answer(1));
    Tick(TEchoOutcome::Unanswered(), TEchoOutcome::Answer(1));
    EXPECT_EQ(form->edtTo->Text(), "15/12/2026 12:00:05");
    clock.Advance(1000);
    Tick(TEchoOutcome::Unanswered(), TEchoOutcome::Answer(1));
    EXPECT_EQ(State().failCount1, 5);
    EXPECT_EQ(form->edtTo->Text(), "No Internet for 2 sec(s)");
}

}  // namespace
}  // namespace monitor::testing
